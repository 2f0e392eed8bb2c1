"""The menu's start panel: the difficulty picker (five choices, Facil chosen on entry, each with a
line about it), Play, and the back arrow."""
from kit import rect, ref, text, ui
from parts.widgets import BUTTON_HOT, DIM_INK, button, call, group, label, panel

ID = "start"

# Index = the game state's Dificultad: Extremo, Dificil, Normal, Facil, Fantasma.
CHOICES = [
    ("Extreme", "Extreme: for those who already know every corner of the house."),
    ("Hard", "Hard: the house gives little away; every floorboard can betray you."),
    ("Normal", "Normal: the house as it is."),
    ("Easy", "Easy: a gentler first night in the house."),
    ("Ghost", "Ghost: walk the house almost unheard, to learn its ways."),
]


def make(loader, menu_canvas, back):
    """loader: the loading screen's ES_EscenaCargando; menu_canvas: the Canvas that Play switches
    off; back: listeners of the back arrow. Returns the panel (its CanvasGroup cross-fades)."""
    box = panel(ID, "Start Panel", rect(stretch=True), "#00000080", group(0))
    picker = ref(box, "UI_Seleccion_Dificultad")
    buttons, shadows, infos = [], [], []
    for i, (name, line) in enumerate(CHOICES):
        b = ui(f"{ID}_choice_{i}", name, rect((0.5, 0.5), (-480 + 240 * i, 70), (210, 100)),
               {"type": "Image", "sprite": "pictures/button.png"},
               {"type": "Shadow", "effectColor": "#000000D0", "effectDistance": [8, -8]},
               {"type": "Button", "onClick": [call(picker, "Dificultad_Seleccionada", arg=i)]})
        b.add(ui(f"{ID}_choice_{i}_label", "Label", rect(stretch=True), text(name, 34)))
        info = label(f"{ID}_info_{i}", f"{name} Information", line, 28, rect((0.5, 0.5), (0, -60), (1000, 44)),
                     color=DIM_INK)
        info.active = False
        buttons.append(b)
        shadows.append(ref(b, "Shadow"))
        infos.append(info)
    play = button(f"{ID}_play", "Play", "PLAY", rect((0.5, 0), (0, 110), (360, 96)), [], color=BUTTON_HOT, size=48)
    play.set_field("Button", "onClick", [call(ref(play, "UI_Boton_Jugar"), "Boton_Jugar")])
    play.comp("UI_Boton_Jugar", cargadorEscena=loader, seleccionDificultad=picker, canvasMenu=menu_canvas)
    box.comp("UI_Seleccion_Dificultad", botones=[ref(b, "Image") for b in buttons], sombraBotones=shadows,
             dificultades_Informacion=[ref(i) for i in infos])
    # The choices share a parent of their own: the chosen one is moved to the last place among them.
    row = ui(f"{ID}_choices", "Choices", rect(stretch=True)).add(*buttons)
    box.add(label(f"{ID}_title", "Title", "Choose your difficulty", 52, rect((0.5, 1), (0, -110), (900, 80))),
            row, *infos, play,
            button(f"{ID}_back", "Back", "< Back", rect((0, 1), (130, -60), (200, 64)), list(back), size=28))
    return box
