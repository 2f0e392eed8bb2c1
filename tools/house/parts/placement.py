"""The scene's random-placement registry: every placement point of the scene filed under its group
and every throw point, as the registry stores them (its lists are scene data)."""
from kit import Obj, ref

ID = "placement"

# OJ_Contenido's list of each group, in the order of the groups.
LISTS = ["posiciones_tamaño_pequeño", "posiciones_tamaño_grande", "posiciones_tamaño_muy_grande",
         "posiciones_bateria", "Screw", "Crank", "piece2", "piece4", "leverControl", "Wire", "startKey", "note",
         "Book", "pliers", "WeaponKey"]
GROUPS = ["TamañoPequeño", "TamañoGrande", "TamañoMuyGrande", "Bateria", "Screw", "Crank", "piece2", "piece4",
          "leverControl", "Wire", "StartKey", "Note", "Book", "pliers", "weaponKey"]


def _component(o, type_):
    """The fields of a component of o: its prefab root's, then its placement's own on top."""
    fields = None
    if o.prefab is not None and o.prefab.root.get(type_) is not None:
        fields = dict(o.prefab.root.get(type_))
    if o.get(type_) is not None:
        fields = {**(fields or {}), **o.get(type_)}
    return fields


def add(scene):
    """After the rooms: files the points that are there now."""
    g = scene.group(ID)
    lists = {name: [] for name in LISTS}
    every, throws = [], []
    for top in list(scene.objects):
        for o in top.walk():
            point = _component(o, "OJ_Posicion")
            if point is not None:
                group = point.get("grupo", GROUPS[0])
                index = group if isinstance(group, int) else GROUPS.index(group)
                every.append(ref(o, "OJ_Posicion"))
                lists[LISTS[index]].append(ref(o, "OJ_Posicion"))
            if _component(o, "OJ_Posicion_ParaTirar") is not None:
                throws.append(ref(o, "OJ_Posicion_ParaTirar"))
    g.add(Obj("", "Placement Content").comp("OJ_Contenido", posiciones=every, posiciones_para_tirar=throws,
                                            **{k: v for k, v in lists.items() if v}))
