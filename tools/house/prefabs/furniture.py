"""Furniture and fixed pieces, each a unit box scaled by its placement: a beam to crouch under, a
wooden step, a ramp."""
from kit import box


def beam():
    return box(None, "Beam", color="#403830")


def step():
    # Wood: another footstep sound.
    return box(None, "Step", surface="wood")


def ramp():
    return box(None, "Ramp", surface="floor", color="#5E6A5E")


PREFABS = {"beam": beam, "step": step, "ramp": ramp}
