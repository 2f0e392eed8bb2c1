"""The menu's skins screen: two tabs of tiles (caps, guns and doors; dolls, screens and drones), a
preview that puts the chosen skin on a model of its kind in front of its own camera, the menu
figure's cap that wears the selected one, and the reward chest with its camera (opened by the
screen's chest button, standing in for the end of a rewarded video)."""
from kit import Obj, box, image, light, rect, ref, text, ui
from parts.skin_catalogue import KINDS, catalogue, texture
from parts.widgets import BUTTON, BUTTON_HOT, DIM_INK, PANEL, button, call, group, label, panel, screen

ID = "skins"
TABS = [(0, 1, 2), (3, 4, 5)]
BACKDROP = "#0B0A0AFF"
MODELS_AT = (50, 0, 0)  # where the preview's models stand, away from the office
CHEST_AT = (60, 0, 0)
TILE = 64
LEFT = 800  # the screen's panel; the stage at its right is where the preview's camera shows the model
STAGE = (LEFT / 1280, 1 - LEFT / 1280)  # the stage's viewport: left edge and width


def models(g):
    """The preview's model of each kind, all at one spot (one is shown at a time)."""
    x, y, z = MODELS_AT

    def part(id, name, position, size):
        o = box(id, name, (x + position[0], y + position[1], z + position[2]), size, color="#FFFFFF", static=False,
                collider=False)
        o.active = False
        return o

    cap = part("model_cap", "Cap Model", (0, 1.2, 0), (0.5, 0.22, 0.5))
    gun = part("model_gun", "Gun Model", (0, 1.2, 0), (0.9, 0.14, 0.14))
    door = part("model_door", "Door Model", (0, 1.2, 0.3), (0.55, 1.1, 0.06))
    doll = [part("model_doll_head", "Doll Head", (0, 1.45, 0), (0.26, 0.26, 0.26)),
            part("model_doll_body", "Doll Body", (0, 1.1, 0), (0.36, 0.46, 0.22))]
    screen_ = part("model_screen", "Screen Model", (0, 1.2, 0.3), (1.1, 0.62, 0.04))
    drone = part("model_drone", "Drone Model", (0, 1.2, 0), (0.6, 0.12, 0.6))
    lamp = light("model_light", "Preview Light", "Point", position=(x - 0.8, y + 2, z - 1.5), intensity=1.6, range=6)
    g.add(cap, gun, door, *doll, screen_, drone, lamp)
    return {"meshRenderer_Gorro": ref(cap, "MeshRenderer"), "meshRenderer_Arma": ref(gun, "MeshRenderer"),
            "meshRenderer_Puerta": ref(door, "MeshRenderer"),
            "meshRenderer_Muñeco": [ref(p, "MeshRenderer") for p in doll],
            "meshRenderer_PantallaCine": ref(screen_, "MeshRenderer"), "meshRenderer_Dron": ref(drone, "MeshRenderer")}


def preview(g, menu_cap):
    """The preview's canvas (its own, so that it shows while the chest hides the screen) and camera."""
    v = ref(g.id("preview"), "UI_VisualizadorSkins")
    usar = ref(g.id("preview_use"), "UI_Usar")
    cam = Obj("preview_camera", "Preview Camera", position=(50, 1.2, -1.9))
    cam.comp("Camera", depth=5, fieldOfView=45, nearClipPlane=0.05, farClipPlane=20, rect=[STAGE[0], 0, STAGE[1], 1],
             backgroundColor=[0.05, 0.04, 0.05, 1])
    cam.comp("Animator", controller="animators/skin_preview.json")
    stars = ui("preview_stars", "Stars", rect((0, 1), (LEFT / 2, -250), (180, 40)))
    stars.comp("UI_Rareza_Skin", estrellas=[ref(g.id(f"preview_star_{i}"), "Image") for i in range(3)])
    for i in range(3):
        stars.add(ui(f"preview_star_{i}", f"Star {i + 1}", rect((0, 0.5), (20 + 50 * i, 0), (40, 40)),
                     image("#F0C060FF")))
    use = button("preview_use_use", "Use", "Use", rect((0, 1), (LEFT / 2, -340), (240, 64)),
                 [call(usar, "Click", arg=0)], color=BUTTON_HOT)
    using = button("preview_use_using", "In Use", "In use", rect((0, 1), (LEFT / 2, -340), (240, 64)),
                   [call(usar, "Click", arg=1)])
    use.active = using.active = False
    buttons = ui("preview_use", "Use Buttons", rect(stretch=True))
    buttons.comp("UI_Usar", visualizadorSkins=v, botonUsar=ref(buttons), boton_Usar=ref(use), boton_Usando=ref(using))
    buttons.add(use, using)
    # Opaque over the screen's panel; the stage beside it stays clear for the model.
    backdrop = ui("preview_backdrop", "Backdrop", rect((0, 0.5), (LEFT / 2, 0), (LEFT, 720)), image(BACKDROP))
    top = screen("preview", "Skin Preview Canvas", 12)
    top.comp("CanvasGroup", alpha=0, blocksRaycasts=False)
    top.add(backdrop,
            label("preview_name", "Name", "", 44, rect((0, 1), (LEFT / 2, -110), (LEFT - 80, 60))),
            label("preview_about", "About", "", 28, rect((0, 1), (LEFT / 2, -180), (LEFT - 80, 70)), color=DIM_INK),
            stars, buttons,
            button("preview_close", "Close", "Close", rect((0, 0), (LEFT / 2, 60), (240, 64)),
                   [call(v, "Cerrar", arg=True)]))
    top.comp("UI_VisualizadorSkins", camara=ref(cam, "Animator"), canvasGroup=ref(top, "CanvasGroup"),
             ui_nombre=ref(g.id("preview_name"), "Text"),
             ui_descripcion=ref(g.id("preview_about"), "Text"), ui_rareza=ref(stars, "UI_Rareza_Skin"),
             fondoPanel=ref(backdrop, "Image"), botonUsar=usar, skinGorroMenu=menu_cap, **models(g))
    g.add(cam, top)
    return v, usar


def tiles(kind, row):
    """One row of the kind's ten skins: a tile tinted by whether it is owned, marked when chosen."""
    y = -200 - row * (TILE + 60)
    out = [label(f"row_{kind}", KINDS[kind][2], KINDS[kind][2] + "s", 26, rect((0, 1), (LEFT / 2, y + 46), (600, 34)),
                 color=DIM_INK)]
    for i in range(10):
        t = ui(f"tile_{kind}_{i}", f"{KINDS[kind][2]} {i}",
               rect((0, 1), (LEFT / 2 + (i - 4.5) * (TILE + 10), y - TILE / 2), (TILE, TILE)),
               {"type": "Image", "sprite": texture(kind, i)}, {"type": "UI_Skin", "tipoSkin": kind, "skinIndex": i})
        # The first child's image is the tile's marker of the chosen skin.
        t.add(ui(f"tile_{kind}_{i}_mark", "Marker", rect((1, 1), (-8, -8), (18, 18)),
                 image("#F0C060FF", raycast=False, enabled=False)))
        out.append(t)
    return out


def chest(g, v, usar, home_group, screen_group, menu_camera):
    """The chest, its camera (with the hint and the way back) and the two components of the chest."""
    x, y, z = CHEST_AT
    body = box("chest", "Chest", (x, y + 0.9, z), (0.8, 0.5, 0.5), color="#6B4423", static=False, collider=False)
    lid = Obj("chest_lid", "Lid", position=(0, 0.25, -0.25))
    lid.add(box("chest_lid_top", "Top", (0, 0.06, 0.25), (1.02, 0.14, 1.02), color="#8A5A2E", static=False,
                collider=False))
    body.add(lid)
    body.comp("Animator", controller="animators/chest.json")
    cofre = ref(g.id("chest_system"), "SC_Cofre")
    cam = Obj("chest_camera", "Chest Camera", position=(x, y + 1.1, z - 2.2), rotation=(10, 0, 0))
    cam.comp("Camera", depth=4, fieldOfView=50, nearClipPlane=0.05, farClipPlane=20,
             backgroundColor=[0.03, 0.02, 0.03, 1])
    cam.comp("Animator", controller="animators/chest_camera.json")
    # It stands in for the menu camera, which goes off with its listener while the chest shows.
    cam.comp("AudioListener")
    cam.active = False
    hint = screen("chest_canvas", "Chest Canvas", 11)
    hint.add(label("chest_hint", "Hint", "Tap the chest to open it!", 34, rect((0.5, 1), (0, -60), (900, 50))),
             button("chest_back", "Back", "Back", rect((1, 0), (-150, 60), (220, 64)),
                    [call(cofre, "Desactivar"), call(v, "Cerrar", arg=True)], color=BUTTON_HOT))
    cam.add(hint)
    lamp = light("chest_light", "Chest Light", "Point", position=(x, y + 2.2, z - 1), intensity=1.8, range=5,
                 color="#FFD9A0")
    system = Obj("chest_system", "Reward Chest")
    system.comp("SC_SistemaCofre")
    system.comp("SC_Cofre", animatorCofre=ref(body, "Animator"), animatorCamaraCofre=ref(cam, "Animator"),
                visualizador_Skins=v, sistema_Cofre=ref(system, "SC_SistemaCofre"), canvas_Group_Inicio=home_group,
                canvas_Group_Tienda=screen_group, camaraMenu=menu_camera, camaraAnimacion=ref(cam), botonUsar=usar)
    g.add(body, cam, lamp, system)
    return cofre


def add(scene, menu_camera, home_group, opener_rect):
    """menu_camera: the menu camera's object id; home_group: the home panel's CanvasGroup;
    opener_rect: where the Skins button stands on the home panel. Returns that button, which the
    menu puts on its home panel."""
    g = scene.group(ID)
    g.add(catalogue(g.id("catalogue")))
    cap = box("menu_cap", "Figure's Cap", (0, 1.68, 0.55), (0.38, 0.09, 0.38), color="#FFFFFF", static=False,
              collider=False)
    cap.comp("ES_ExtrasSkin", tipoSkin="Gorro")
    g.add(cap)
    v, usar = preview(g, ref(cap, "ES_ExtrasSkin"))
    screen_group = ref(g.id(), "CanvasGroup")
    top = screen("", "Skins Canvas", 10)
    opener = button_for(top, menu_camera, opener_rect)
    shop = ref(opener, "UI_Boton_Tienda")
    cofre = chest(g, v, usar, home_group, screen_group, ref(menu_camera))

    sections, tabs = [], []
    for t, kinds in enumerate(TABS):
        s = ui(f"section_{t}", f"Section {t + 1}", rect(stretch=True))
        for row, k in enumerate(kinds):
            s.add(*tiles(k, row))
        # Both start switched on, so that every tile wakes and hears the preview's first reading of
        # the record; the default tab hides the other section on its first frame.
        sections.append(s)
    for t, kinds in enumerate(TABS):
        name = " / ".join(KINDS[k][2] + "s" for k in kinds)
        tab = ui(f"tab_{t}", f"Tab {t + 1}", rect((0, 1), (LEFT / 4 + LEFT / 2 * t, -105), (LEFT / 2 - 20, 54)),
                 image(BUTTON))
        tab.add(label(f"tab_{t}_label", "Label", name, 22, rect(stretch=True), color="#1A1410FF"))
        tabs.append(tab)
    for t, tab in enumerate(tabs):
        tab.comp("UI_Boton_Dentro_Tienda", estaSeccion=ref(sections[t]), otraSeccion=ref(sections[1 - t]),
                 seleccionadoPorDefecto=t == 0, coloresBotonEstaSeccion=[ref(tab, "Image")],
                 coloresBotonOtraSeccion=[ref(tabs[1 - t], "Image")], colorDeseleccionado="#8A8078FF",
                 seleccionar_1=ref(g.id("tab_sound"), "AudioSource"))
    g.add(Obj("tab_sound", "Tab Sound").comp("AudioSource", clip="sounds/ui_select.wav", playOnAwake=False,
                                             outputGroup="Menu"))

    chest_button = button("chest_button", "Chest", "Open a chest", rect((0, 0), (190, 60), (300, 64)),
                          [call(cofre, "VideoRecompensadoCerrado", arg=True)], color=BUTTON_HOT,
                          extra=[{"type": "UI_Boton_Cofre", "cofre": cofre, "visualizadorSkins": v}])
    chest_button.set_field("UI_Boton_Cofre", "boton", ref(chest_button, "Image"))
    top.comp("CanvasGroup", alpha=0, blocksRaycasts=False)
    top.add(panel("backdrop", "Backdrop", rect((0, 0.5), (LEFT / 2, 0), (LEFT, 720)), BACKDROP),
            label("title", "Title", "Skins", 48, rect((0, 1), (LEFT / 2, -45), (400, 60))),
            *tabs, *sections, chest_button,
            button("close", "Close", "Close", rect((0, 0), (LEFT - 170, 60), (240, 64)), [call(shop, "CerrarTienda")]))
    g.add(top)
    return opener


def button_for(top, menu_camera, rect_):
    """The Skins button that opens the screen: its own click fades the screen in."""
    b = ui("skins_open", "Skins", rect_, image(BUTTON),
           {"type": "UI_Boton_Tienda", "tienda": ref(top, "CanvasGroup"),
            "camaraDesactivar": ref(menu_camera, "Camera"), "audioMixerGroup": "MusicVolume"})
    return b.add(label("skins_open_label", "Label", "Skins", 30, rect(stretch=True)))
