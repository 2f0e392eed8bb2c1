"""The skins' catalogue (ES_Datos_Contenido), the same in every scene that shows skins: ten skins
of each of the six kinds, with a name, a description, a rarity of 0 to 3 stars, a texture made by
tools/make_skin_pictures and a weight for the reward chest (rarer skins weigh less)."""
from kit import Obj

KINDS = [("skinsGorro", "cap", "Cap"), ("skinsArma", "gun", "Shotgun"), ("skinsPuerta", "door", "Door"),
         ("skinsMuñeco", "doll", "Doll"), ("skinsPantallaCine", "screen", "Cinema Screen"),
         ("skinsDron", "drone", "Drone")]
LOOKS = ["Plain", "Crimson", "Deep Blue", "Moss", "Brass", "Violet", "Teal", "Ember", "Bone", "Void"]


def texture(kind, index):
    """The texture path of skin index of the kind numbered kind (0 cap .. 5 drone)."""
    return f"pictures/skins/{KINDS[kind][1]}_{index}.png"


def rarity(index):
    return 0 if index == 0 else 1 + (index - 1) // 3  # 0, then 1, 1, 1, 2, 2, 2, 3, 3, 3


def catalogue(id="skins_catalogue"):
    o = Obj(id, "Skin Catalogue")
    fields = {}
    for k, (field, _, noun) in enumerate(KINDS):
        fields[field] = [{"nombre": f"{LOOKS[i]} {noun}",
                          "descripcion": "The one you start with." if i == 0 else
                          f"A {LOOKS[i].lower()} finish, {['common', 'rare', 'very rare'][rarity(i) - 1]}.",
                          "rareza": rarity(i), "textura": texture(k, i), "probabilidad": [4, 2, 1][rarity(i) - 1]
                          if i else 1}
                         for i in range(10)]
    return o.comp("ES_Datos_Contenido", fields)
