"""The menu's code panel: a field that upper-cases what is typed, Enter and Clear, its own
observation line, and what the four fixed codes and the scene's list set off in the office (a
board with a picture from the web, a red lamp, a knock, the testers' note)."""
from kit import Obj, box, image, light, rect, ref, text, ui
from parts.widgets import BUTTON_HOT, DIM_INK, INK, button, call, label, panel, show

ID = "codes"


def make():
    """Returns (the panel, the objects to place in the scene, the opener's listeners)."""
    board = box("codes_board", "Picture Board", (-2.2, 1.6, 2.9), (1.2, 0.8, 0.05), color="#FFFFFF", static=False,
                collider=False)
    board.comp("EastersLoad", URL="", thisRenderer=ref(board, "MeshRenderer"), NoConnect="pictures/no_signal.png")
    board.active = False
    red = light("codes_red", "Red Lamp", "Point", position=(0, 2.5, 1), intensity=1.5, range=6, color="#FF2020")
    red.active = False
    knock = Obj("codes_knock", "Knock").comp("AudioSource", clip="sounds/door_close.wav", playOnAwake=False,
                                             outputGroup="Menu")
    note = label("codes_testers", "Testers' Note", "Thank you for testing the house.", 26,
                 rect((0.5, 0), (0, 110), (700, 40)), color="#F0C060FF")
    note.active = False

    panel_ = panel(ID, "Codes Panel", rect((0.5, 0.5), (0, 0), (760, 460)))
    panel_.active = False
    eggs = ref(panel_, "EasterEggs")
    field_text = ui("codes_field_text", "Text", rect(stretch=True), text("", 34, color=INK))
    hint = ui("codes_field_hint", "Placeholder", rect(stretch=True), text("type a code", 30, color=DIM_INK))
    field = ui("codes_field", "Code Field", rect((0.5, 1), (0, -150), (520, 64)), image("#2E2824FF"),
               {"type": "InputField", "characterLimit": 24, "textComponent": ref(field_text, "Text"),
                "placeholder": ref(hint, "Text")}).add(field_text, hint)
    line_text = ui("codes_line_text", "Text", rect(stretch=True), text("", 26, color="#FFFFFF00", enabled=False))
    line = ui("codes_line", "Observation", rect((0.5, 0), (0, 150), (700, 40)),
              {"type": "UI_Observacion", "texto": ref(line_text, "Text"), "segundosSuavidad": 0.4}).add(line_text)
    panel_.comp("EasterEggs", MyInput=ref(field, "InputField"), UserInput=ref(field, "InputField"),
                textoCodigo1="The board lights up.", textoCodigo2="Something red is watching.",
                textoCodigo3="Someone knocks.", BRENMOORSTDTESTERS="Testers' code accepted.",
                eventoCodigo1=[show(board)], eventoCodigo2=[show(red)],
                eventoCodigo3=[call(ref(knock, "AudioSource"), "Play")], B7StdTesEvent=[show(note)],
                easterEggContent=[{"YTName": "ATTIC", "info": "The attic is locked. For now.", "OnEasterActivate": []}])
    panel_.add(label("codes_title", "Title", "Codes", 52, rect((0.5, 1), (0, -60), (700, 80))), field,
               button("codes_enter", "Enter", "Enter", rect((0.5, 1), (-130, -250), (240, 64)),
                      [call(eggs, "CheckPassword")], color=BUTTON_HOT),
               button("codes_clear", "Clear", "Clear", rect((0.5, 1), (130, -250), (240, 64)),
                      [call(eggs, "resetNames")]),
               line, note,
               button("codes_close", "Close", "Close", rect((0.5, 0), (0, 50), (240, 64)), [show(panel_, False)]))
    return panel_, [board, red, knock], [show(panel_)]
