"""The house kit: what the content recipes under tools/house/ build scenes and prefabs with."""
from .makers import box, button, canvas, image, light, rect, row, text, ui
from .model import Obj, RecipeError, Ref, fail, ref, tables
from .rooms import Placement, Room, place
from .surfaces import footsteps, surface
