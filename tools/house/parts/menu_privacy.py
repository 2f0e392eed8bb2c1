"""The menu's privacy panel: accept or decline personalised advertising (kept at once in its save
file), close, and the privacy policy in the browser."""
from kit import Obj, rect, ref
from parts.widgets import BUTTON_HOT, DIM_INK, button, call, label, panel

ID = "privacy"


def make():
    """Returns (the panel, the object holding the panel's component, the opener's listeners)."""
    holder = Obj("privacy_options", "Privacy Options")
    opciones = ref(holder, "UI_OpcionesDePrivacidad")
    box = panel(ID, "Privacy Panel", rect((0.5, 0.5), (0, 0), (760, 480)))
    box.active = False
    box.comp("UI_Politica_De_Privacidad")
    box.add(label("privacy_title", "Title", "Privacy", 52, rect((0.5, 1), (0, -60), (700, 80))),
            label("privacy_text", "Text", "May the game show advertising chosen for you?\n"
                  "Your answer is kept on this device; you can change it here at any time.", 26,
                  rect((0.5, 1), (0, -160), (680, 100)), color=DIM_INK),
            button("privacy_accept", "Accept", "Accept", rect((0.5, 1), (-170, -270), (300, 64)),
                   [call(opciones, "Boton_Aceptar")], color=BUTTON_HOT),
            button("privacy_decline", "Decline", "Decline", rect((0.5, 1), (170, -270), (300, 64)),
                   [call(opciones, "Boton_Rechazar")]),
            button("privacy_policy", "Policy", "Privacy policy", rect((0.5, 0), (-170, 50), (300, 64)),
                   [call(ref(box, "UI_Politica_De_Privacidad"), "Abrir_Politica_De_Privacidad")]),
            button("privacy_close", "Close", "Close", rect((0.5, 0), (170, 50), (300, 64)),
                   [call(opciones, "Desactivar_OpcionesDePrivacidad")]))
    holder.comp("UI_OpcionesDePrivacidad", panelOpcionesDePrivacidad=ref(box))
    return box, holder, [call(opciones, "Activar_OpcionesDePrivacidad")]
