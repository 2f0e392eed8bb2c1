"""The menu's level panel: the six difficulty levels as pages of a carousel (drag it, or tap a
page to glide there), a Choose button on each page, the same six in a list, and a mark on the
level that is stored."""
from kit import image, rect, ref, text, ui
from parts.widgets import BUTTON_HOT, DIM_INK, button, call, label, panel, show

ID = "levels"
LEVELS = ["Practice", "Easy", "Normal", "Hard", "Extreme", "Impossible"]
SPACING = 300        # canvas units between two pages
VIEW = (1280, 400)   # the carousel's window


def make(closer):
    """closer: the object whose UI_Boton_Ajustes opens and closes this panel. Returns the panel."""
    box = panel(ID, "Level Panel", rect(stretch=True), "#0B0A0AFF")
    box.active = False
    selector = ref(box, "LevelSelector")
    n = len(LEVELS)
    content = ui(f"{ID}_pages", "Pages", {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                          "pivot": [0, 0.5], "sizeDelta": [VIEW[0] + SPACING * (n - 1), VIEW[1]]})
    swipe = ref(content, "swipe")
    marks = []
    for i, name in enumerate(LEVELS):
        page = ui(f"{ID}_page_{i}", name, rect((0, 0.5), (VIEW[0] / 2 + SPACING * i, 50), (240, 160)),
                  {"type": "Image", "sprite": f"pictures/level_{i}.png"}, {"type": "Button"})
        page.set_field("Button", "onClick", [call(swipe, "WhichBtnClicked", arg=ref(page))])
        mark = label(f"{ID}_page_{i}_mark", "Stored", "selected", 24, rect((0.5, 1), (0, 22), (220, 34)),
                     color="#F0C060FF")
        mark.active = False
        marks.append(mark)
        page.add(label(f"{ID}_page_{i}_name", "Name", name, 30, rect((0.5, 0), (0, -28), (260, 40))),
                 button(f"{ID}_page_{i}_choose", "Choose", "Choose", rect((0.5, 0), (0, -84), (170, 52)),
                        # Glides there first, so the position stored with the level is the page's.
                        [call(swipe, "WhichBtnClicked", arg=ref(page)), call(selector, "LevelAct", arg=i)],
                        color=BUTTON_HOT, size=26),
                 mark)
        content.add(page)
    handle = ui(f"{ID}_bar_handle", "Handle", rect(stretch=True), image("#F2E8D8C0"))
    bar = ui(f"{ID}_bar", "Scroll Bar", rect((0.5, 0.5), (0, -215), (900, 22)), image("#2E2824FF"),
             {"type": "Scrollbar", "size": 1 / n, "handleRect": ref(handle, "RectTransform")}).add(handle)
    viewport = ui(f"{ID}_view", "Carousel", rect((0.5, 0.5), (0, 10), VIEW), image("#00000001"),
                  {"type": "RectMask2D"},
                  {"type": "ScrollRect", "content": ref(content, "RectTransform"), "horizontal": True,
                   "vertical": False, "horizontalScrollbar": ref(bar, "Scrollbar")}).add(content)
    content.comp("swipe", colors=["#707070FF", "#FFFFFFFF"], scrollbar=ref(bar), imageContent=ref(content),
                 scaleImages=1.2)
    caption = ui(f"{ID}_list_caption", "Caption", rect(stretch=True), text("Practice", 26))
    dropdown = ui(f"{ID}_list", "Level List", rect((1, 1), (-190, -70), (300, 56)), image("#2B2622E8"),
                  {"type": "Dropdown", "options": [{"text": n_} for n_ in LEVELS], "itemHeight": 52,
                   "captionText": ref(caption, "Text"), "onValueChanged": [call(selector, "LevelAct")]}).add(caption)
    # The stored level's event comes every frame: it marks its page and clears the others.
    events = {key: [show(m, i == k) for i, m in enumerate(marks)]
              for k, key in enumerate(["practice", "easy", "normal", "hard", "extreme", "impossible"])}
    box.comp("LevelSelector", Swipe=swipe, dropdownn=ref(dropdown, "Dropdown"), **events)
    box.add(label(f"{ID}_title", "Title", "Level", 52, rect((0.5, 1), (0, -70), (600, 80))),
            label(f"{ID}_hint", "Hint", "Drag the pictures or tap one, then Choose.", 26,
                  rect((0.5, 1), (0, -130), (900, 40)), color=DIM_INK),
            viewport, bar,
            label(f"{ID}_note", "Note", "The level sets how fast they hunt and how long they wait.", 26,
                  rect((0.5, 0), (0, 100), (1000, 40)), color=DIM_INK),
            button(f"{ID}_close", "Close", "Close", rect((0.5, 0), (0, 40), (240, 56)),
                   [call(closer, "Cerrar_Ajustes", "UI_Boton_Ajustes")], size=28),
            dropdown)
    return box
