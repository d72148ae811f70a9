#!/usr/bin/env python3
"""Builds the gameplay scene: the house, its garden, the player, the characters and the ten levels.

The house is described here in short tables (rooms, walls with their openings, furniture, lamps);
this script turns them into content/scenes/GamePlay.json and the furniture templates under
content/templates/. Run it after changing a table; `--check` regenerates in memory and fails when
the committed files differ (ctest runs that).

Coordinates: x east, y up, z north, metres. The house stands on y = 0, walls 3 m high.
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"

WALL_HEIGHT = 3.0
WALL_THICK = 0.2
DOOR_TOP = 2.2
SILL = 0.9
WINDOW_TOP = 2.2

# ---------------------------------------------------------------------------------------------
# Small builders


def r3(v):
    return [round(float(x), 3) for x in v]


def obj(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    o = {"name": name}
    for key in ("tag", "layer", "active", "template"):
        if key in extra:
            o[key] = extra.pop(key)
    t = {}
    if position is not None:
        t["position"] = r3(position)
    if rotation is not None:
        t["rotation"] = r3(rotation)
    if scale is not None:
        t["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else scale
    if t:
        o["transform"] = t
    if "overrides" in extra:
        o["overrides"] = extra.pop("overrides")
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    assert not extra, extra
    return o


def mesh(mesh_name, color, pattern=None, pattern_scale=None, emissive=None):
    fields = {"mesh": mesh_name, "color": color}
    if emissive:
        fields["emissive"] = emissive
    if pattern:
        fields["pattern"] = pattern
    if pattern_scale:
        fields["patternScale"] = pattern_scale
    return {"type": "MeshRenderer", "fields": fields}


def box_collider(trigger=False):
    return {"type": "BoxCollider", "fields": {"isTrigger": True}} if trigger else {"type": "BoxCollider"}


def nav(walkable):
    return {"type": "NavMeshStatic", "fields": {"walkable": walkable}}


def solid(name, position, scale, color, pattern=None, pattern_scale=None, walkable=False, rotation=None):
    """A box that is seen, collides and shapes the navmesh."""
    return obj(name, position, rotation, scale,
               [mesh("Box", color, pattern, pattern_scale), box_collider(), nav(walkable)])


def part(name, mesh_name, position, scale, color, rotation=None, pattern=None, emissive=None):
    """A visible piece of furniture or a figure: no collider of its own."""
    return obj(name, position, rotation, scale, [mesh(mesh_name, color, pattern, None, emissive)])


def light(name, position, color, intensity, rng):
    return obj(name, position, components=[
        {"type": "Light", "fields": {"type": "Point", "color": color, "intensity": intensity, "range": rng}}])


# ---------------------------------------------------------------------------------------------
# Furniture templates: one root at floor level; "Body" pieces are seen, one "Blocker" box (no
# mesh) collides and keeps the navmesh away, a soft shadow plane darkens the floor beneath.


def blocker(w, h, d, y0=0.0):
    return obj("Blocker", [0, y0 + h / 2, 0], scale=[w, h, d], components=[box_collider(), nav(False)])


def shadow(w, d, darkness=0.55):
    # Plane is 10 × 10: scale to a little more than the footprint.
    return obj("Shadow", [0, 0.012, 0], scale=[w * 1.35 / 10, 1, d * 1.35 / 10],
               components=[mesh("Plane", [0, 0, 0, darkness], "SoftShadow")])


WOOD = "#6B4A2F"
DARK_WOOD = "#4A3222"
LIGHT_WOOD = "#9A7650"
METAL = "#9AA0A6"
WHITE = "#E8E6E0"


def furniture_templates():
    t = {}
    t["Sofa"] = obj("Sofa", children=[
        part("Seat", "Box", [0, 0.25, 0], [2.0, 0.5, 0.9], "#2F4A5A", pattern="Carpet"),
        part("Back", "Box", [0, 0.65, -0.35], [2.0, 0.8, 0.2], "#2B4352", pattern="Carpet"),
        part("ArmLeft", "Box", [-0.95, 0.4, 0], [0.2, 0.8, 0.9], "#27404E"),
        part("ArmRight", "Box", [0.95, 0.4, 0], [0.2, 0.8, 0.9], "#27404E"),
        part("CushionLeft", "Box", [-0.45, 0.55, 0.05], [0.85, 0.12, 0.7], "#3A5A6C"),
        part("CushionRight", "Box", [0.45, 0.55, 0.05], [0.85, 0.12, 0.7], "#3A5A6C"),
        blocker(2.1, 0.95, 0.95), shadow(2.1, 0.95)])
    t["Armchair"] = obj("Armchair", children=[
        part("Seat", "Box", [0, 0.25, 0], [0.9, 0.5, 0.85], "#6A3B2E", pattern="Carpet"),
        part("Back", "Box", [0, 0.7, -0.33], [0.9, 0.9, 0.2], "#5E3428"),
        part("ArmLeft", "Box", [-0.4, 0.4, 0], [0.15, 0.75, 0.85], "#5E3428"),
        part("ArmRight", "Box", [0.4, 0.4, 0], [0.15, 0.75, 0.85], "#5E3428"),
        blocker(0.95, 1.1, 0.9), shadow(0.95, 0.9)])
    t["Table"] = obj("Table", children=[
        part("Top", "Box", [0, 0.74, 0], [1.6, 0.06, 0.9], WOOD, pattern="WoodPlanks"),
        part("Leg1", "Box", [-0.72, 0.36, -0.38], [0.07, 0.72, 0.07], DARK_WOOD),
        part("Leg2", "Box", [0.72, 0.36, -0.38], [0.07, 0.72, 0.07], DARK_WOOD),
        part("Leg3", "Box", [-0.72, 0.36, 0.38], [0.07, 0.72, 0.07], DARK_WOOD),
        part("Leg4", "Box", [0.72, 0.36, 0.38], [0.07, 0.72, 0.07], DARK_WOOD),
        blocker(1.6, 0.77, 0.9), shadow(1.6, 0.9, 0.4)])
    t["CoffeeTable"] = obj("CoffeeTable", children=[
        part("Top", "Box", [0, 0.4, 0], [1.1, 0.06, 0.6], DARK_WOOD),
        part("Shelf", "Box", [0, 0.12, 0], [1.0, 0.04, 0.5], DARK_WOOD),
        part("Leg1", "Box", [-0.5, 0.2, -0.25], [0.05, 0.4, 0.05], DARK_WOOD),
        part("Leg2", "Box", [0.5, 0.2, -0.25], [0.05, 0.4, 0.05], DARK_WOOD),
        part("Leg3", "Box", [-0.5, 0.2, 0.25], [0.05, 0.4, 0.05], DARK_WOOD),
        part("Leg4", "Box", [0.5, 0.2, 0.25], [0.05, 0.4, 0.05], DARK_WOOD),
        blocker(1.1, 0.43, 0.6), shadow(1.1, 0.6, 0.4)])
    t["Chair"] = obj("Chair", children=[
        part("Seat", "Box", [0, 0.45, 0], [0.45, 0.05, 0.45], LIGHT_WOOD),
        part("Back", "Box", [0, 0.75, -0.2], [0.45, 0.55, 0.05], LIGHT_WOOD),
        part("Leg1", "Box", [-0.19, 0.22, -0.19], [0.04, 0.45, 0.04], WOOD),
        part("Leg2", "Box", [0.19, 0.22, -0.19], [0.04, 0.45, 0.04], WOOD),
        part("Leg3", "Box", [-0.19, 0.22, 0.19], [0.04, 0.45, 0.04], WOOD),
        part("Leg4", "Box", [0.19, 0.22, 0.19], [0.04, 0.45, 0.04], WOOD),
        blocker(0.45, 1.0, 0.45), shadow(0.45, 0.45, 0.35)])
    t["Bed"] = obj("Bed", children=[
        part("Frame", "Box", [0, 0.2, 0], [1.7, 0.4, 2.1], DARK_WOOD, pattern="WoodPlanks"),
        part("Mattress", "Box", [0, 0.48, 0.0], [1.6, 0.16, 2.0], "#E9E4DA"),
        part("Blanket", "Box", [0, 0.58, 0.25], [1.64, 0.06, 1.5], "#7A3B4A", pattern="Carpet"),
        part("PillowLeft", "Box", [-0.4, 0.62, -0.78], [0.6, 0.12, 0.35], WHITE),
        part("PillowRight", "Box", [0.4, 0.62, -0.78], [0.6, 0.12, 0.35], WHITE),
        part("Headboard", "Box", [0, 0.6, -1.05], [1.7, 1.2, 0.08], DARK_WOOD),
        blocker(1.7, 0.7, 2.1), shadow(1.7, 2.1)])
    t["KidBed"] = obj("KidBed", children=[
        part("Frame", "Box", [0, 0.18, 0], [1.0, 0.36, 1.8], "#4F7FA8"),
        part("Mattress", "Box", [0, 0.42, 0], [0.92, 0.14, 1.7], "#F1EDE2"),
        part("Blanket", "Box", [0, 0.51, 0.2], [0.96, 0.05, 1.2], "#E3B341", pattern="Carpet"),
        part("Pillow", "Box", [0, 0.55, -0.65], [0.6, 0.1, 0.3], WHITE),
        part("Headboard", "Box", [0, 0.5, -0.9], [1.0, 1.0, 0.06], "#4F7FA8"),
        part("Teddy", "Sphere", [0.25, 0.65, -0.45], [0.22, 0.22, 0.22], "#8A5A33"),
        blocker(1.0, 0.6, 1.8), shadow(1.0, 1.8)])
    t["Wardrobe"] = obj("Wardrobe", children=[
        part("Body", "Box", [0, 1.0, 0], [1.2, 2.0, 0.6], WOOD, pattern="WoodPlanks"),
        part("DoorLine", "Box", [0, 1.0, 0.301], [0.02, 1.9, 0.01], DARK_WOOD),
        part("KnobLeft", "Sphere", [-0.08, 1.0, 0.32], [0.05, 0.05, 0.05], "#C8A85A"),
        part("KnobRight", "Sphere", [0.08, 1.0, 0.32], [0.05, 0.05, 0.05], "#C8A85A"),
        blocker(1.2, 2.0, 0.6), shadow(1.2, 0.6, 0.6)])
    t["Bookshelf"] = obj("Bookshelf", children=[
        part("Back", "Box", [0, 0.9, -0.14], [1.0, 1.8, 0.04], DARK_WOOD),
        part("SideLeft", "Box", [-0.48, 0.9, 0], [0.04, 1.8, 0.3], DARK_WOOD),
        part("SideRight", "Box", [0.48, 0.9, 0], [0.04, 1.8, 0.3], DARK_WOOD),
        part("Shelf1", "Box", [0, 0.05, 0], [0.96, 0.04, 0.3], DARK_WOOD),
        part("Shelf2", "Box", [0, 0.6, 0], [0.96, 0.04, 0.3], DARK_WOOD),
        part("Shelf3", "Box", [0, 1.2, 0], [0.96, 0.04, 0.3], DARK_WOOD),
        part("Shelf4", "Box", [0, 1.78, 0], [0.96, 0.04, 0.3], DARK_WOOD),
        part("Books1", "Box", [-0.15, 0.3, 0], [0.55, 0.42, 0.22], "#8C2F2F"),
        part("Books2", "Box", [0.2, 0.85, 0], [0.5, 0.4, 0.22], "#2F5C8C"),
        part("Books3", "Box", [-0.1, 1.42, 0], [0.6, 0.36, 0.22], "#3D7A4A"),
        blocker(1.0, 1.8, 0.3), shadow(1.0, 0.3, 0.5)])
    t["Fridge"] = obj("Fridge", children=[
        part("Body", "Box", [0, 0.95, 0], [0.75, 1.9, 0.7], "#D8DCDE"),
        part("Split", "Box", [0, 1.3, 0.351], [0.74, 0.02, 0.01], "#8E969A"),
        part("Handle", "Box", [0.3, 1.0, 0.37], [0.03, 0.4, 0.03], METAL),
        blocker(0.75, 1.9, 0.7), shadow(0.75, 0.7, 0.5)])
    t["Counter"] = obj("Counter", children=[
        part("Cabinet", "Box", [0, 0.43, 0], [2.0, 0.86, 0.6], "#D9CBB0"),
        part("Top", "Box", [0, 0.88, 0], [2.04, 0.05, 0.64], "#3C3C40", pattern="Tiles"),
        part("Sink", "Box", [0.5, 0.9, 0], [0.5, 0.02, 0.4], METAL),
        part("Tap", "Cylinder", [0.5, 1.0, -0.22], [0.04, 0.2, 0.04], METAL),
        blocker(2.0, 0.9, 0.6), shadow(2.0, 0.6, 0.45)])
    t["Stove"] = obj("Stove", children=[
        part("Body", "Box", [0, 0.43, 0], [0.7, 0.86, 0.6], "#2E2E30"),
        part("Top", "Box", [0, 0.87, 0], [0.7, 0.02, 0.6], "#1A1A1C"),
        part("Ring1", "Cylinder", [-0.15, 0.89, -0.12], [0.2, 0.01, 0.2], "#5A2A20"),
        part("Ring2", "Cylinder", [0.15, 0.89, 0.12], [0.2, 0.01, 0.2], "#5A2A20"),
        part("Pot", "Cylinder", [-0.15, 0.98, -0.12], [0.24, 0.16, 0.24], METAL),
        blocker(0.7, 0.9, 0.6), shadow(0.7, 0.6, 0.45)])
    t["TvStand"] = obj("TvStand", children=[
        part("Stand", "Box", [0, 0.25, 0], [1.6, 0.5, 0.45], DARK_WOOD),
        part("Screen", "Box", [0, 0.95, -0.05], [1.3, 0.75, 0.06], "#101216"),
        part("Picture", "Quad", [0, 0.95, 0.255 - 0.23], [1.2, 0.66, 1], "#223A55", emissive="#2A4A70"),
        part("Foot", "Box", [0, 0.53, -0.05], [0.3, 0.06, 0.2], "#202226"),
        blocker(1.6, 1.35, 0.45), shadow(1.6, 0.45, 0.5)])
    t["Desk"] = obj("Desk", children=[
        part("Top", "Box", [0, 0.74, 0], [1.4, 0.05, 0.7], LIGHT_WOOD, pattern="WoodPlanks"),
        part("Drawers", "Box", [0.5, 0.36, 0], [0.4, 0.72, 0.66], WOOD),
        part("LegLeft", "Box", [-0.66, 0.36, 0], [0.05, 0.72, 0.66], WOOD),
        blocker(1.4, 0.77, 0.7), shadow(1.4, 0.7, 0.4)])
    t["FloorLamp"] = obj("FloorLamp", children=[
        part("Foot", "Cylinder", [0, 0.02, 0], [0.3, 0.04, 0.3], "#2A2A2A"),
        part("Pole", "Cylinder", [0, 0.75, 0], [0.04, 1.5, 0.04], "#2A2A2A"),
        part("Shade", "Cylinder", [0, 1.55, 0], [0.42, 0.3, 0.42], "#F3D9A8", emissive="#7A5A2A"),
        blocker(0.3, 1.7, 0.3)])
    t["CeilingLamp"] = obj("CeilingLamp", children=[
        part("Cord", "Cylinder", [0, 2.85, 0], [0.02, 0.3, 0.02], "#202020"),
        part("Bulb", "Sphere", [0, 2.65, 0], [0.18, 0.18, 0.18], "#FFF2D0", emissive="#FFE0A0"),
        part("Shade", "Cylinder", [0, 2.72, 0], [0.45, 0.12, 0.45], "#C9B08A")])
    t["Bathtub"] = obj("Bathtub", children=[
        part("Tub", "Box", [0, 0.28, 0], [0.8, 0.56, 1.7], WHITE),
        part("Water", "Box", [0, 0.5, 0], [0.66, 0.04, 1.55], "#7FA9C0"),
        part("Tap", "Cylinder", [0, 0.7, -0.78], [0.05, 0.3, 0.05], METAL),
        blocker(0.8, 0.56, 1.7), shadow(0.8, 1.7, 0.4)])
    t["Toilet"] = obj("Toilet", children=[
        part("Bowl", "Cylinder", [0, 0.2, 0.05], [0.4, 0.4, 0.5], WHITE),
        part("Tank", "Box", [0, 0.6, -0.22], [0.42, 0.4, 0.18], WHITE),
        part("Lid", "Box", [0, 0.41, 0.05], [0.42, 0.03, 0.5], "#DCDCD8"),
        blocker(0.45, 0.8, 0.7), shadow(0.45, 0.7, 0.4)])
    t["Basin"] = obj("Basin", children=[
        part("Pedestal", "Cylinder", [0, 0.4, 0], [0.2, 0.8, 0.2], WHITE),
        part("Bowl", "Box", [0, 0.85, 0], [0.55, 0.12, 0.42], WHITE),
        part("Mirror", "Box", [0, 1.55, -0.2], [0.5, 0.7, 0.02], "#A8C0CC", emissive="#10161A"),
        blocker(0.55, 0.9, 0.42), shadow(0.55, 0.42, 0.35)])
    t["Tree"] = obj("Tree", children=[
        part("Trunk", "Cylinder", [0, 1.2, 0], [0.35, 2.4, 0.35], "#4A3526"),
        part("Crown", "Sphere", [0, 3.0, 0], [2.4, 2.2, 2.4], "#1F3A26"),
        part("CrownTop", "Sphere", [0.3, 3.8, 0.2], [1.5, 1.4, 1.5], "#25452C"),
        obj("Blocker", [0, 1.2, 0], scale=[0.5, 2.4, 0.5], components=[box_collider(), nav(False)]),
        shadow(2.4, 2.4, 0.45)])
    t["Bush"] = obj("Bush", children=[
        part("Leaves", "Sphere", [0, 0.45, 0], [1.2, 0.9, 1.2], "#24442A"),
        blocker(1.0, 0.9, 1.0), shadow(1.2, 1.2, 0.35)])
    t["Rug"] = obj("Rug", children=[
        part("Cloth", "Box", [0, 0.006, 0], [2.4, 0.012, 1.6], "#7A2E2E", pattern="Carpet")])
    t["Painting"] = obj("Painting", children=[
        part("Frame", "Box", [0, 0, 0], [0.9, 0.65, 0.04], "#8A6A2A"),
        part("Canvas", "Box", [0, 0, 0.012], [0.78, 0.53, 0.03], "#3E6A5A"),
        part("Sun", "Sphere", [0.18, 0.1, 0.03], [0.14, 0.14, 0.02], "#E0B040")])
    return t


# ---------------------------------------------------------------------------------------------
# The house: rooms with their floors, walls with openings, ceilings, windows, doors.

# name, x0, x1, z0, z1, floor colour, floor pattern, wall colour
ROOMS = [
    ("LivingRoom", -12, -4, 1, 8, "#7A5535", "WoodPlanks"),
    ("DiningRoom", -4, 2, 1, 8, "#805A38", "WoodPlanks"),
    ("Kitchen", 2, 8, 1, 8, "#B9B3A6", "Tiles"),
    ("Bathroom", 8, 12, 1, 8, "#C9D2D6", "Tiles"),
    ("Corridor", -12, 12, -1, 1, "#5E4430", "WoodPlanks"),
    ("Hall", -12, -6, -8, -1, "#8A7A68", "Tiles"),
    ("ParentsBedroom", -6, 0, -8, -1, "#6E3B3B", "Carpet"),
    ("ChildsRoom", 0, 5, -8, -1, "#4A6A8A", "Carpet"),
    ("Study", 5, 9, -8, -1, "#6A4A30", "WoodPlanks"),
    ("LockedRoom", 9, 12, -8, -1, "#4E4A44", "Tiles"),
]

WALLPAPER = {
    "LivingRoom": "#B59A72", "DiningRoom": "#A88E6A", "Kitchen": "#CFC6A8", "Bathroom": "#BFCBCF",
    "Corridor": "#8E7A62", "Hall": "#A79178", "ParentsBedroom": "#A7848A", "ChildsRoom": "#9FB3C4",
    "Study": "#8D8A6C", "LockedRoom": "#7C7468",
}

# Openings: (centre along the wall, width, bottom, top, kind). Kinds: "door" (a swinging door on a
# hinge), "arch" (open), "window" (glass between sill and top).
# Walls along x: (name, z, x0, x1, openings, exterior); walls along z: (name, x, z0, z1, openings, exterior).
WALLS_X = [
    ("CorridorNorth", 1, -12, 12, [(-8, 1.2, 0, DOOR_TOP, "door:LivingRoomDoor"), (-1, 1.2, 0, DOOR_TOP, "door:DiningRoomDoor"),
                                   (5, 1.2, 0, DOOR_TOP, "door:KitchenDoor"), (10, 1.0, 0, DOOR_TOP, "door:BathroomDoor")], False),
    ("CorridorSouth", -1, -12, 12, [(-9, 2.0, 0, DOOR_TOP + 0.2, "arch"), (-3, 1.2, 0, DOOR_TOP, "door:ParentsDoor"),
                                    (2.5, 1.2, 0, DOOR_TOP, "door:ChildsDoor"), (7, 1.2, 0, DOOR_TOP, "door:StudyDoor"),
                                    (10.5, 1.2, 0, DOOR_TOP, "keypad:KeypadDoor")], False),
    ("NorthOuter", 8, -12, 12, [(-8, 1.6, SILL, WINDOW_TOP, "window"), (-1, 1.6, SILL, WINDOW_TOP, "window"),
                                (5, 1.4, SILL + 0.2, WINDOW_TOP, "window"), (10, 0.8, 1.4, WINDOW_TOP, "window")], True),
    ("SouthOuter", -8, -12, 12, [(-9, 1.2, 0, DOOR_TOP, "door:FrontDoor"), (-3, 1.6, SILL, WINDOW_TOP, "window"),
                                 (2.5, 1.4, SILL, WINDOW_TOP, "window"), (7, 1.2, SILL, WINDOW_TOP, "window")], True),
]
WALLS_Z = [
    ("LivingDining", -4, 1, 8, [(4.5, 1.8, 0, DOOR_TOP + 0.2, "arch")], False),
    ("DiningKitchen", 2, 1, 8, [(4.5, 1.2, 0, DOOR_TOP, "arch")], False),
    ("KitchenBathroom", 8, 1, 8, [], False),
    ("HallParents", -6, -8, -1, [], False),
    ("ParentsChild", 0, -8, -1, [], False),
    ("ChildStudy", 5, -8, -1, [], False),
    ("StudyLocked", 9, -8, -1, [], False),
    ("WestOuter", -12, -8, 8, [(4.5, 1.6, SILL, WINDOW_TOP, "window"), (-4.5, 1.4, SILL, WINDOW_TOP, "window")], True),
    ("EastOuter", 12, -8, 8, [(0, 1.2, 0, DOOR_TOP, "door-north:BackDoor"), (4.5, 1.0, 1.2, WINDOW_TOP, "window")], True),
]

INTERIOR_WALL = "#A89476"
BRICK = "#8A4B3A"


def wall_pieces(name, along_x, fixed, a0, a1, openings, exterior):
    """The boxes of one straight wall, its openings cut out, plus the doors and glass in them."""
    pieces, extras = [], []

    def place(a_mid, length, y0, y1, label, thick=WALL_THICK, offset=0.0, color=INTERIOR_WALL, pattern="Wallpaper"):
        h = y1 - y0
        if length <= 0.01 or h <= 0.01:
            return
        if along_x:
            pos, scale = [a_mid, (y0 + y1) / 2, fixed + offset], [length, h, thick]
        else:
            pos, scale = [fixed + offset, (y0 + y1) / 2, a_mid], [thick, h, length]
        pieces.append(solid(label, pos, scale, color, pattern))

    def segment(b0, b1, y0, y1, label):
        if exterior:
            # Brick outside, wallpaper inside: two skins. The inside faces the house's centre.
            inward = -1 if fixed > 0 else 1
            place((b0 + b1) / 2, b1 - b0, y0, y1, label + "Brick", WALL_THICK / 2, -inward * WALL_THICK / 4, BRICK, "Brick")
            place((b0 + b1) / 2, b1 - b0, y0, y1, label, WALL_THICK / 2, inward * WALL_THICK / 4, INTERIOR_WALL, "Wallpaper")
        else:
            place((b0 + b1) / 2, b1 - b0, y0, y1, label)

    cursor = a0
    openings = sorted(openings)
    for i, (centre, width, bottom, top, kind) in enumerate(openings):
        lo, hi = centre - width / 2, centre + width / 2
        segment(cursor, lo, 0, WALL_HEIGHT, f"{name}{i}")
        segment(lo, hi, 0, bottom, f"{name}{i}Sill")
        segment(lo, hi, top, WALL_HEIGHT, f"{name}{i}Lintel")
        cursor = hi
        if kind == "window":
            extras.append(window(f"{name}Window{i}", along_x, fixed, centre, width, bottom, top))
        elif kind.startswith("door") or kind.startswith("keypad:"):
            extras.append(door(kind.split(":")[1], along_x, fixed, lo, width, top, keypad=kind.startswith("keypad:"),
                               hinge_high=kind.startswith("door-north:")))
    segment(cursor, a1, 0, WALL_HEIGHT, f"{name}{len(openings)}")
    return pieces, extras


def window(name, along_x, fixed, centre, width, bottom, top):
    h = top - bottom
    y = (bottom + top) / 2
    if along_x:
        pos = [centre, y, fixed]
        glass_scale, bar_scale, sill_scale = [width, h, 0.03], [0.05, h, 0.06], [width + 0.1, 0.05, 0.3]
    else:
        pos = [fixed, y, centre]
        glass_scale, bar_scale, sill_scale = [0.03, h, width], [0.06, h, 0.05], [0.3, 0.05, width + 0.1]
    return obj(name, pos, children=[
        obj("Glass", scale=glass_scale, components=[mesh("Box", [0.55, 0.7, 0.85, 0.22]), box_collider(), nav(False)]),
        part("Bar", "Box", [0, 0, 0], bar_scale, "#E6E0D2"),
        part("Sill", "Box", [0, -h / 2, 0], sill_scale, "#E6E0D2"),
    ])


# Every door swings on a hinge at one jamb; closed it fills the opening. The keypad door is the
# other way round: the keypad opens it by turning it to (0, 0, 0), so closed it stands at 90°.
DOORS = {}


def door(name, along_x, fixed, lo, width, top, keypad=False, hinge_high=False):
    # The hinge sits at the low end of the opening; the panel reaches along +x (or +z) from it. A
    # door hinged at the high end (the back door, on its north jamb) reaches along -z and swings
    # in against the corridor's wall, out of the way of whoever walks out and round the house.
    panel_len = width - 0.04
    if along_x:
        hinge_pos = [lo + 0.02, 0, fixed]
        closed_rot, open_rot = [0, 0, 0], [0, -95, 0]
        panel_pos, panel_scale = [panel_len / 2, top / 2, 0], [panel_len, top - 0.02, 0.06]
    elif hinge_high:
        hinge_pos = [fixed, 0, lo + width - 0.02]
        closed_rot, open_rot = [0, 0, 0], [0, 95, 0]
        panel_pos, panel_scale = [0, top / 2, -panel_len / 2], [0.06, top - 0.02, panel_len]
    else:
        hinge_pos = [fixed, 0, lo + 0.02]
        closed_rot, open_rot = [0, 0, 0], [0, 95, 0]
        panel_pos, panel_scale = [0, top / 2, panel_len / 2], [0.06, top - 0.02, panel_len]
    if keypad:
        # Local frame turned so that (0, 0, 0) is open and the closed pose is a quarter turn.
        closed_rot, open_rot = [0, 90, 0], [0, 0, 0]
        if along_x:
            panel_pos, panel_scale = [0, top / 2, -panel_len / 2], [0.06, top - 0.02, panel_len]
    color = "#5A3A26" if not keypad else "#3A3E44"
    children = [obj("Panel", panel_pos, scale=panel_scale, components=[mesh("Box", color, "WoodPlanks" if not keypad else None, 0.5), box_collider()]),
                part("Knob", "Sphere", [p * 1.8 if i != 1 else 1.0 for i, p in enumerate(panel_pos)], [0.07, 0.07, 0.07], "#C8A85A")]
    DOORS[name] = {"along_x": along_x, "hinge": hinge_pos, "open": open_rot, "closed": closed_rot, "width": width, "keypad": keypad,
                   "middle": lo + width / 2}
    return obj(name, hinge_pos, closed_rot, children=children)


def house():
    floors, ceilings, walls, openings = [], [], [], []
    for name, x0, x1, z0, z1, color, pattern in ROOMS:
        cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
        floors.append(solid(name + "Floor", [cx, -0.05, cz], [w, 0.1, d], color, pattern, None, walkable=True))
        ceilings.append(obj(name + "Ceiling", [cx, WALL_HEIGHT + 0.05, cz], scale=[w, 0.1, d],
                            components=[mesh("Box", "#D8D0C0" if name != "Corridor" else "#8C8070")]))
    for name, z, x0, x1, ops, ext in WALLS_X:
        p, e = wall_pieces(name, True, z, x0, x1, ops, ext)
        walls += p
        openings += e
    for name, x, z0, z1, ops, ext in WALLS_Z:
        p, e = wall_pieces(name, False, x, z0, z1, ops, ext)
        walls += p
        openings += e
    roof = obj("Roof", [0, WALL_HEIGHT + 0.25, 0], scale=[24.6, 0.3, 16.6], components=[mesh("Box", "#3A2E2A", "Tiles", 2.0)])
    return obj("House", children=[
        obj("Floors", children=floors),
        obj("Walls", children=walls),
        obj("Openings", children=openings),
        obj("Ceilings", children=ceilings + [roof]),
        obj("Furniture", children=furnishings()),
        obj("Lamps", children=lamps()),
    ])


def use(template, name, position, rotation=0, overrides=None):
    o = {"template": template, "name": name, "transform": {"position": r3(position)}}
    if rotation:
        o["transform"]["rotation"] = [0, rotation, 0]
    if overrides:
        o["overrides"] = overrides
    return o


def furnishings():
    f = []
    # Living room (x -12…-4, z 1…8): sofa facing the TV, armchair, coffee table, shelf, rug. The TV
    # stands east of the corridor door, which it would block.
    f += [use("Rug", "LivingRug", [-6.2, 0, 4.6]),
          use("Sofa", "Sofa", [-6.2, 0, 6.4], 180),
          use("TvStand", "Tv", [-6.2, 0, 1.6]),
          use("CoffeeTable", "CoffeeTable", [-6.2, 0, 4.4]),
          use("Armchair", "Armchair", [-10.8, 0, 4.2], 90),
          use("Bookshelf", "LivingShelf", [-11.7, 0, 2.2], 90),
          use("FloorLamp", "LivingFloorLamp", [-11.3, 0, 7.3])]
    # Dining room (x -4…2): table with four chairs, a sideboard.
    f += [use("Table", "DiningTable", [-1, 0, 4.5], 90)]
    f += [use("Chair", f"DiningChair{i}", p, r) for i, (p, r) in enumerate(
        [([-1.65, 0, 4.1], 90), ([-1.65, 0, 4.9], 90), ([-0.35, 0, 4.1], -90), ([-0.35, 0, 4.9], -90)])]
    f += [use("Bookshelf", "Sideboard", [-1, 0, 7.75], 180)]
    # Kitchen (x 2…8): counters along the north wall, stove, fridge, a small table.
    f += [use("Counter", "CounterNorth", [4.2, 0, 7.6], 180),
          use("Stove", "Stove", [5.8, 0, 7.6], 180),
          obj("StoveFire", [5.8, 1.0, 7.6], active=False, components=[{"type": "ParticleSystem", "fields": {
              "kind": "Fire", "duration": 1.0, "looping": True, "emissionRate": 60, "burstCount": 10, "startLifetime": 0.9,
              "startSpeed": 0.8, "startSize": 0.25, "startColor": [1.0, 0.6, 0.2, 1.0]}}],
              children=[light("Glow", [0, 0.4, 0], "#FF9040", 1.6, 6)]),
          use("Fridge", "Fridge", [7.4, 0, 7.5], 180),
          use("Counter", "CounterEast", [7.6, 0, 3.6], -90),
          use("Table", "KitchenTable", [4.2, 0, 3.8], 0, {"Top/MeshRenderer.color": "#C8B89A"})]
    # Bathroom (x 8…12).
    f += [use("Bathtub", "Bathtub", [11.4, 0, 6.8]),
          use("Toilet", "Toilet", [8.6, 0, 7.4], 180),
          use("Basin", "Basin", [8.4, 0, 4.5], 90)]
    # Hall (x -12…-6, z -8…-1): a shelf for shoes, a coat stand (a lamp with no light), a rug.
    f += [use("Rug", "HallRug", [-9, 0, -4.5], 90, {"Cloth/MeshRenderer.color": "#5A4A3A"}),
          use("Bookshelf", "ShoeShelf", [-11.7, 0, -6.5], 90),
          use("Painting", "HallPainting", [-6.12, 1.6, -4.5], -90)]
    # Parents' bedroom (x -6…0).
    f += [use("Bed", "ParentsBed", [-4.85, 0, -4.8], 90),
          use("Wardrobe", "ParentsWardrobe", [-0.4, 0, -2.6], -90),
          use("Desk", "DressingTable", [-1.0, 0, -7.55], 0, {"Top/MeshRenderer.color": "#E0D0C0"}),
          use("Painting", "BedroomPainting", [-0.12, 1.6, -4.5], -90)]
    # Child's room (x 0…5).
    f += [use("KidBed", "KidBed", [4.3, 0, -5.5]),
          use("Bookshelf", "ToyShelf", [0.35, 0, -6.5], 90),
          use("Rug", "KidsRug", [2.4, 0, -4.5], 0, {"Cloth/MeshRenderer.color": "#3E7A5A"})]
    # Study (x 5…9): the desk with the laptop, shelves.
    f += [use("Desk", "StudyDesk", [7, 0, -7.45]),
          use("Chair", "StudyChair", [7, 0, -6.7], 180),
          use("Bookshelf", "StudyShelf1", [8.65, 0, -4.5], -90),
          use("Bookshelf", "StudyShelf2", [5.35, 0, -4.5], 90)]
    # Locked room (x 9…12): the safe room with a cabinet.
    f += [use("Wardrobe", "Cabinet", [11.6, 0, -4.5], -90, {"Body/MeshRenderer.color": "#3A3A3E"}),
          use("Table", "LockedTable", [10.5, 0, -6.8], 0)]
    return f


# name, position, colour, intensity, range. The corridor stays dim; each room has one warm lamp.
LAMPS = [
    ("LivingLamp", [-8, 2.6, 4.5], "#FFD9A0", 1.4, 8),
    ("LivingFloorLight", [-11.3, 1.5, 7.3], "#FFC27A", 0.8, 4),
    ("DiningLamp", [-1, 2.6, 4.5], "#FFD49A", 1.2, 7),
    ("KitchenLamp", [5, 2.6, 4.5], "#FFF0D8", 1.3, 8),
    ("BathroomLamp", [10, 2.6, 4.5], "#E8F0FF", 1.0, 6),
    ("CorridorLamp", [0, 2.6, 0], "#FFB870", 0.45, 6),
    ("HallLamp", [-9, 2.6, -4.5], "#FFD090", 1.0, 7),
    ("ParentsLamp", [-3, 2.6, -4.5], "#FFC890", 0.9, 7),
    ("ChildsLamp", [2.5, 2.6, -4.5], "#FFE0B0", 0.9, 6),
    ("StudyLamp", [7, 2.6, -4.5], "#FFE8C0", 1.1, 6),
    ("LockedLamp", [10.5, 2.6, -4.5], "#C0D0FF", 0.6, 5),
    ("PorchLamp", [-9, 2.5, -8.6], "#FFCB80", 1.0, 6),
]


def lamps():
    out = []
    for name, pos, color, intensity, rng in LAMPS:
        children = [light("Light", [0, 0, 0], color, intensity, rng)]
        if pos[1] > 2.5 and name != "PorchLamp":
            out.append(obj(name, [pos[0], 0, pos[2]], children=[use("CeilingLamp", "Fitting", [0, 0, 0]),
                                                                 light("Light", [0, pos[1], 0], color, intensity, rng)]))
        else:
            out.append(obj(name, pos, children=children))
    return out


# ---------------------------------------------------------------------------------------------
# The garden: grass around the house, a fence with the exit gate, trees, a path.

GATE = [-9, 0, -19]


def garden():
    g = [solid("Lawn", [0, -0.06, -2], [46, 0.1, 40], "#2E4A2A", "Grass", None, walkable=True),
         obj("Path", [-9, 0.003, -13.5], scale=[1.6, 0.006, 11], components=[mesh("Box", "#6A625A", "Tiles", 1.5)])]
    fence = "#5A4632"
    # Fence: x -23…23, z -20…18, the gate gap at x = -9 on the south side.
    g += [solid("FenceNorth", [0, 0.6, 18], [46, 1.2, 0.1], fence, "WoodPlanks"),
          solid("FenceWest", [-23, 0.6, -1], [0.1, 1.2, 38], fence, "WoodPlanks"),
          solid("FenceEast", [23, 0.6, -1], [0.1, 1.2, 38], fence, "WoodPlanks"),
          solid("FenceSouthWest", [-16.5, 0.6, -20], [13, 1.2, 0.1], fence, "WoodPlanks"),
          solid("FenceSouthEast", [7.5, 0.6, -20], [31, 1.2, 0.1], fence, "WoodPlanks"),
          obj("ExitGate", [-9, 0, -20], children=[
              part("PostLeft", "Box", [-1.05, 0.75, 0], [0.15, 1.5, 0.15], "#3A2E22"),
              part("PostRight", "Box", [1.05, 0.75, 0], [0.15, 1.5, 0.15], "#3A2E22"),
              part("Arch", "Box", [0, 1.55, 0], [2.3, 0.12, 0.15], "#3A2E22"),
              part("LeafLeft", "Box", [-0.95, 0.6, -0.5], [0.05, 1.0, 1.0], "#6A5236", rotation=[0, 0, 0]),
              part("Lantern", "Sphere", [1.05, 1.65, 0], [0.18, 0.18, 0.18], "#FFE2A0", emissive="#C89040"),
              light("GateLight", [0, 1.8, 0.3], "#FFD08A", 1.2, 6)])]
    trees = [(-18, -14), (-17, 6), (-19, 14), (16, 12), (18, -6), (15, -15), (4, 14), (-4, -15), (9, -13)]
    g += [use("Tree", f"Tree{i}", [x, 0, z]) for i, (x, z) in enumerate(trees)]
    bushes = [(-13.5, -9.5), (-4.5, -9.5), (0, -9.5), (6, -9.5), (13.5, 3), (13.5, -4), (-13.5, 2)]
    g += [use("Bush", f"Bush{i}", [x, 0, z]) for i, (x, z) in enumerate(bushes)]
    return obj("Garden", children=g)


# ---------------------------------------------------------------------------------------------
# The scene


def environment():
    return [
        {"template": "ClipRegistry", "components": [{"type": "SceneMusic", "fields": {"clip": "GamePlayClip"}}]},
        obj("Moon", rotation=[35, -25, 0], components=[
            {"type": "Light", "fields": {"type": "Directional", "color": "#8FA6D8", "intensity": 0.6}}]),
    ]


# ---------------------------------------------------------------------------------------------
# The HUD: the in-level HUD template, given this house's objectives, the diary's page, the keypad's
# door and the handlers of the buttons that act on the player; one open button per door joins it.

HUD = "HUD"          # the template's root holds the UI manager, the objectives and the keypad check
CANVAS = "HUD/PlayerCanvas"  # the aim dot and the buttons the player's aim and reach show

OBJECTIVES = [
    "The room at the end of the corridor is locked with a keypad. Read the diary in the parents' bedroom for the code, then open the door.",
    "Steal the phone and the vase. Then aim at the fish tank in the living room and throw.",
    "Steal the jewellery box from the parents' bedroom, then throw at the garden window to send the deer running.",
    "Steal the wallet, then throw at the window of the child's room. Watch out for the doctor.",
    "Steal the painting from the hall. You will get the injection gun: shoot the doctor before he catches you.",
    "Steal the bottles from the kitchen, then knock the doctor out with the injection gun.",
    "Steal the phone, then throw at the gas bottle by the stove to start a fire.",
    "Steal the wallet and the watch, then throw at the laptop in the study.",
    "Steal the jewellery box and the vase, then slip out through the garden gate.",
    "Steal the laptop from the study, then knock out the doctor with the injection gun.",
]

DIARY = "Diary, Tuesday:\nChanged the door code again: 5 3 2 4 9."


def calls(*targets):
    return [{"target": target, "component": component, "operation": operation} for target, component, operation in targets]


def door_button(volume):
    """The open button of one door volume: where the HUD keeps its door button, key R as there."""
    return {"template": "HUDButton", "name": f"Open{volume}", "active": False, "overrides": {
        "RectTransform.anchorMin": [0.5, 0.5], "RectTransform.anchorMax": [0.5, 0.5], "RectTransform.pivot": [0, 0.5],
        "RectTransform.sizeDelta": [300, 100], "RectTransform.anchoredPosition": [120, -30], "Image.color": "#2E6B8A",
        "Label/Text.text": "Open", "KeyHint/Key/Text.text": "R",
        "Button.onClick": calls((f"Doors/{volume}", "OpenRespectiveDoor", "opendoors"))},
        "components": [{"type": "ButtonKey", "fields": {"key": "R"}}]}


def hud():
    # A player stands in one door's volume at a time, so the door buttons share one place. Their
    # canvas sorts with the player's buttons: under the panels, which cover them as they cover those.
    door_buttons = obj("DoorButtons", components=[
        {"type": "Canvas", "fields": {"sortingOrder": 6}},
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
        children=[door_button(volume_name(d)) for d in door_volumes()])
    return {"template": "HUD", "name": HUD, "overrides": {
        "ObjectiveHandler.ObjectiveDescriptions": OBJECTIVES,
        "PinCodeCheck.Door": "House/Openings/KeypadDoor",
        "DialoguePannel/Box/Text/Text.text": DIARY,
        "vUi/OpenButton/active": True,
        "PlayerCanvas/GrabButton/Button.onClick": calls(("Player", "PlayerManager", "GrabItem")),
        "PlayerCanvas/ThrowButton/Button.onClick": calls(("Player", "PlayerManager", "ThrowPickAble")),
        "PlayerCanvas/ThrowAtButton/Button.onClick": calls(("Player", "ChangePlayerDot", "ThrowingObjects")),
        "PlayerCanvas/InjectionShootButton/Button.onClick": calls(("Player", "PlayerManager", "InjectionThrow")),
        "PlayerCanvas/DariesButton/Button.onClick": calls((HUD, "UIManager", "OpenDialoguePannel"), (HUD, "UIManager", "ActivateJumpScars")),
    }, "children": [door_buttons]}


# ---------------------------------------------------------------------------------------------
# Doors: a trigger volume in front of each door offers the open button and lets enemies through.


def door_volumes():
    return [name for name in DOORS if not DOORS[name]["keypad"]]


def volume_name(door):
    # The dining room's door is the one whose opening sends the doctor in, in level 2.
    return "door55" if door == "DiningRoomDoor" else door


def doors():
    out = []
    for name in door_volumes():
        d = DOORS[name]
        x, _, z = d["hinge"]
        w = d["width"]
        if d["along_x"]:
            pos, scale = [d["middle"], 1.1, z], [w + 0.4, 2.2, 2.4]
        else:
            pos, scale = [x, 1.1, d["middle"]], [2.4, 2.2, w + 0.4]
        vol = volume_name(name)
        out.append(obj(vol, pos, scale=scale, layer="Ignore Raycast", components=[
            box_collider(trigger=True),
            {"type": "OpenRespectiveDoor", "fields": {"Doors": [f"House/Openings/{name}"], "DoorOpenPositions": [d["open"]],
                                                      "DoorOpenButton": f"HUD/DoorButtons/Open{vol}"}}]))
    return obj("Doors", children=out)


# ---------------------------------------------------------------------------------------------
# The player: controller, camera first (the enemies switch it off on a catch), hold points, gun.

PLAYER_PARK = [20, 0, 15]  # where the player waits, switched off, until the level places it


def player():
    return obj("Player", PLAYER_PARK, [0, 0, 0], tag="Player", active=False, components=[
        {"type": "CharacterController", "fields": {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0], "stepOffset": 0.3}},
        {"type": "FirstPersonController", "fields": {"walkSpeed": 3.0, "cameraPivot": "Player/Head"}},
        {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 0.9, "center": [0, 0.9, 0]}},
        {"type": "PlayerManager", "fields": {
            "GrabButton": f"{CANVAS}/GrabButton", "Dest": "Player/Head/Bag", "Dest1": "Player/Head/Hold",
            "ThrowButton": f"{CANVAS}/ThrowButton", "EnemyInjection": "Player/Head/Gun/Dart",
            "InjectionShootButton": f"{CANVAS}/InjectionShootButton", "InjectionGun": "Player/Head/Gun", "MuzzleFlash": "Player/Head/Gun/Flash",
            "BrokenObject": "Levels/Broken"}},
        {"type": "ChangePlayerDot", "fields": {
            "cross": f"{CANVAS}/AimDot", "DotText": f"{CANVAS}/DotText", "PinButton": f"{CANVAS}/PinButton",
            "DariesButton": f"{CANVAS}/DariesButton", "ThrowButton": f"{CANVAS}/ThrowAtButton", "Fire": "House/Furniture/StoveFire"}},
    ], children=[
        obj("Head", [0, 1.6, 0], tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 65, "nearClipPlane": 0.05, "farClipPlane": 120, "backgroundColor": "#05060A"}}],
            children=[
                obj("Bag", [0, -1.2, -0.4]),
                obj("Hold", [0.35, -0.35, 0.7]),
                obj("Gun", [0.28, -0.3, 0.55], active=False, children=[
                    part("Barrel", "Cylinder", [0, 0, 0.12], [0.05, 0.18, 0.05], "#2A2E34", rotation=[90, 0, 0]),
                    part("Grip", "Box", [0, -0.08, 0], [0.05, 0.14, 0.06], "#3A3030"),
                    part("Vial", "Cylinder", [0, 0.05, 0.05], [0.04, 0.08, 0.04], "#5AFF8A", emissive="#1A6A2A", rotation=[90, 0, 0]),
                    obj("Flash", [0, 0, 0.32], active=False, components=[{"type": "ParticleSystem", "fields": {
                        "kind": "Flash", "duration": 0.1, "burstCount": 14, "startLifetime": 0.15, "startSpeed": 1.5, "startSize": 0.05}}]),
                    obj("Dart", [0, 0, 0.4], active=False)]),
            ]),
    ])


# ---------------------------------------------------------------------------------------------
# Characters and the ten levels.

CUT_LENGTH = [7.8, 7.2, 7.5, 7.6, 5, 6.6, 7, 7, 6.3, 6.3]


def figure(template, name, position, yaw=0, components=None, active=True, tag=None):
    o = {"template": template, "name": name, "transform": {"position": r3(position), "rotation": [0, yaw, 0]}}
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    if components:
        o["components"] = components
    return o


def enemy_script():
    return {"type": "EnemyScript", "fields": {
        "objectToChase": "Player", "DeadCam": "Cameras/DeadCam", "BlackFade": "HUD/BlackFade",
        "Rashes": "Cameras/DeadCam/Rashes", "Bloods": ["Cameras/DeadCam/Blood1", "Cameras/DeadCam/Blood2"],
        "BlurImage": "Cameras/DeadCam/Blur", "DeadObject": "Cameras/DeadCam/Shade", "CameraMovement": "Cameras/DeadCam"}}


def characters():
    return obj("Characters", children=[
        figure("FigureDoctor", "Doctor", [0, 0, 0], 0, [enemy_script()], active=False, tag="Enemy"),
        figure("FigureChemicalDoctor", "ChemicalDoctor", [-1, 0, 0.3], 90, active=False, tag="Enemy"),
        figure("FigureDog", "Dog", [-14, 0, -12], 90, active=False),
    ])


def cameras():
    # Wide enough to cover the death camera's view on screens up to 21:9 while it shakes and rolls.
    def overlay(name, color, z):
        return obj(name, [0, 0, z], scale=[1.4, 1.0, 1], active=False, components=[mesh("Quad", color)])
    return obj("Cameras", children=[
        obj("DeadCam", active=False, tag="MainCamera", components=[{"type": "Camera", "fields": {"fieldOfView": 70, "nearClipPlane": 0.05}}],
            children=[overlay("Shade", [0, 0, 0, 0.35], 0.3), overlay("Rashes", [0.6, 0.1, 0.1, 0.3], 0.29),
                      overlay("Blood1", [0.5, 0, 0, 0.5], 0.28), overlay("Blood2", [0.45, 0, 0, 0.6], 0.27),
                      overlay("Blur", [0.2, 0.2, 0.25, 0.6], 0.26)]),
        obj("SceneCamera", [-9, 6, -24], [20, 0, 0], active=False, tag="MainCamera", components=[{"type": "Camera", "fields": {"fieldOfView": 60}}]),
    ])


def waypoint(name, position, tag=True):
    extra = {"tag": "EnemyMovement"} if tag else {}
    return obj(name, position, **extra)


def cut_rig(n, keys):
    """A camera flying along keys (time, position, rotation) over the level's cut-scene."""
    clip = {"name": "Fly", "keys": [{"time": t, "position": r3(p), "rotation": r3(r)} for t, p, r in keys]}
    return obj("CutCam", active=False, children=[
        obj("Camera", keys[0][1], keys[0][2], tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 120}},
            {"type": "LegacyAnimation", "fields": {"clips": [clip]}}])])


def end_rig(position, rotation):
    return obj("EndCam", active=False, children=[
        obj("Camera", position, rotation, tag="MainCamera", components=[{"type": "Camera", "fields": {"fieldOfView": 55, "nearClipPlane": 0.05}}])])


def item(name, position, shape, tag="itemstoGrab", children=None, extra=None, rotation=None):
    """A stealable item: a small recognisable object with a trigger around it. The trigger keeps
    out of the aim dot's ray (Ignore Raycast), so aiming past an item still reaches what is behind;
    an item that is itself a target goes onto the aim dot's layer with the level's Interactables."""
    comps = [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.1}}, {"type": "GrabThingsScript"}] + (extra or [])
    return obj(name, position, rotation, tag=tag, layer="Ignore Raycast", active=False, components=comps, children=shape + (children or []))


SHAPES = {
    "JewelleryBox": [part("Box", "Box", [0, 0.06, 0], [0.3, 0.12, 0.2], "#6A1A3A"), part("Lid", "Box", [0, 0.14, 0], [0.32, 0.04, 0.22], "#8A2A4A"),
                     part("Clasp", "Sphere", [0, 0.1, 0.11], [0.04, 0.04, 0.02], "#E0C050")],
    "Vase": [part("Body", "Sphere", [0, 0.18, 0], [0.26, 0.36, 0.26], "#3A6AA8"), part("Neck", "Cylinder", [0, 0.4, 0], [0.12, 0.14, 0.12], "#3A6AA8"),
             part("Flower", "Sphere", [0, 0.55, 0], [0.14, 0.14, 0.14], "#E04A6A")],
    "Phone": [part("Body", "Box", [0, 0.01, 0], [0.08, 0.015, 0.16], "#18181C"), part("Screen", "Box", [0, 0.02, 0], [0.07, 0.002, 0.14], "#2A4A7A", emissive="#20406A")],
    "Wallet": [part("Body", "Box", [0, 0.02, 0], [0.12, 0.035, 0.09], "#5A3A22"), part("Strap", "Box", [0.04, 0.02, 0], [0.02, 0.04, 0.092], "#3A2414")],
    "Painting": [part("Frame", "Box", [0, 0, 0], [0.7, 0.5, 0.04], "#8A6A2A"), part("Canvas", "Box", [0, 0, 0.012], [0.6, 0.4, 0.03], "#6A3A5A"),
                 part("Moon", "Sphere", [0.15, 0.08, 0.03], [0.1, 0.1, 0.02], "#E8E0B0")],
    "Bottles": [part("Bottle1", "Cylinder", [-0.08, 0.14, 0], [0.08, 0.28, 0.08], "#2A6A3A"), part("Bottle2", "Cylinder", [0.08, 0.14, 0], [0.08, 0.28, 0.08], "#6A2A2A"),
                part("Cap", "Cylinder", [-0.08, 0.3, 0], [0.04, 0.05, 0.04], "#C8A85A")],
    "Watch": [part("Face", "Cylinder", [0, 0.01, 0], [0.06, 0.015, 0.06], "#D8C070"), part("Strap", "Box", [0, 0.005, 0], [0.03, 0.008, 0.16], "#2A2A2A")],
    "Laptop": [part("Base", "Box", [0, 0.012, 0], [0.36, 0.025, 0.25], "#5A5E66"),
               part("Screen", "Box", [0, 0.13, -0.12], [0.36, 0.24, 0.015], "#2A2E34"),
               part("Display", "Box", [0, 0.13, -0.111], [0.33, 0.21, 0.004], "#3A6AC0", emissive="#2050A0")],
}


def target(name, position, scale, color, emissive=None, shape="Box"):
    """A throw target: tagged "Thorw", solid for the ray; only its own level makes it aimable (its
    Interactables go onto the aim dot's layer), elsewhere it is part of the house."""
    return obj(name, position, scale=scale, tag="Thorw",
               components=[mesh(shape, color, None, None, emissive), box_collider()])


def level(n, time, start, items, props, cut_keys, end_cam, interactables=None, sibling=None, doctor_intro=None,
          sibling_anim=None, mother_anim=None, animal=None, thrown=None, extra=None):
    base = f"Levels/L{n}"
    children = [obj("PlayerStart", start[0], [0, start[1], 0]), obj("Items", children=items)]
    children.append(obj("Props", active=False, children=props))
    if sibling:
        children.append(obj("DoctorStart", sibling[0], [0, sibling[1], 0]))
    for o in (doctor_intro, sibling_anim, mother_anim, animal, thrown):
        if o:
            children.append(o)
    children += [cut_rig(n, cut_keys), end_rig(*end_cam)] + (extra or [])
    record = {"LevelTime": time, "PlayerPos": f"{base}/PlayerStart",
              "itemsToGet": [f"{base}/Items/{i['name']}" for i in items],
              "Interactables": interactables or [],
              "ThrownObjects": f"{base}/{thrown['name']}" if thrown else None,
              "SiblingPosition": f"{base}/DoctorStart" if sibling else None,
              "DoctorMovements": f"{base}/Props",
              "Doctor": f"{base}/{doctor_intro['name']}" if doctor_intro else None,
              "SiblingAnimation": f"{base}/{sibling_anim['name']}" if sibling_anim else None,
              "MotherAnimation": f"{base}/{mother_anim['name']}" if mother_anim else None,
              "AnimalObject": f"{base}/{animal['name']}" if animal else None}
    return obj(f"L{n}", children=children), record


def fly(length, a, b):
    """Cut-scene keys: a slow move from a to b inside one open space, then a short hold on b."""
    return [(0, a[0], a[1]), (length * 0.85, b[0], b[1]), (length, b[0], b[1])]


def route(points):
    return [waypoint(f"W{i}", p) for i, p in enumerate(points)]


# The doctor chases whoever comes within 8 m, walls or not, and the house is only 24 m by 16: each
# round keys a part of the house (or takes him out into the garden) and leaves the rest to sneak
# through while he is at its far end. A careful player waits in a room he does not come near.
LIVING_ROOM = [[-10.5, 0, 6.5], [-5.0, 0, 7.35]]                       # to and fro behind the sofa
WEST_LOOP = [[-1, 0, 6], [-2, 0, 2.5], [-6, 0, 3], [-10, 0, 6]]      # dining and living room
DINING_TO_HALL = [[-2, 0, 6.5], [-10, 0, 6], [-9, 0, -4]]              # dining room, living room, hall
EAST_ROOMS = [[10, 0, 5], [10, 0, 0], [5, 0, 0], [5, 0, 5.5]]         # bathroom, corridor's east end, kitchen
STUDY_TO_GARDEN = [[7, 0, -4], [7, 0, 0], [19, 0, 0], [19, 0, -14]]   # study, out the back door, east garden
HALL_TO_GARDEN = [[-9, 0, -4], [-9, 0, -14], [8, 0, -14]]              # hall, out the front door, the garden
WEST_WING = [[-10, 0, 5], [-9, 0, -4], [-3, 0, -5]]                   # living room, hall, parents' bedroom
EAST_GARDEN = [[6, 0, 5.5], [19, 0, 0], [19, 0, 14]]                  # kitchen and the garden behind the house
CORRIDOR_TO_GARDEN = [[3, 0, 0], [-9, 0, -4], [-9, 0, -14]]           # corridor, hall, out the front door
SOUTH_SWEEP = [[-16, 0, -12], [14, 0, -12]]                           # along the garden behind the south rooms
HALL_START = ([-9, 0, -5], 0)


# Each level's time limit is about one and a half times what a careful run needs (the autoplay
# bot's winning time, waits for the doctor included), never under a minute.
def levels():
    L = []
    # 1: the keypad (teaches aiming): the diary in the parents' bedroom, where the level starts, the
    # keypad by the locked room's door at the corridor's east end; the doctor paces the living room,
    # out of reach of the way from the bedroom to the keypad.
    L.append(level(1, 60, ([-3, 0, -4.5], 180), [item("JewelleryBox", [-1.0, 0.78, -7.55], SHAPES["JewelleryBox"])],
                   route(LIVING_ROOM),
                   fly(7.8, ([-3, 1.8, 0], [5, 90, 0]), ([8, 1.8, 0], [10, 110, 0])),
                   ([8.5, 1.7, 0.6], [10, 150, 0]),
                   interactables=["Levels/L1/Keypad", "Levels/L1/Items/Diaries"], sibling=([-8, 0, 6.6], 90),
                   # The keypad is what the aim finds; the HUD's keypad panel checks the code it opens.
                   extra=[obj("Keypad", [11.3, 1.3, -0.9], scale=[0.22, 0.3, 0.05], tag="pinLock", components=[
                       mesh("Box", "#2A2E34", None, None, "#103020"), box_collider()])]))
    # The diary is shown with the level's items (its page holds the code); it cannot be stolen.
    L[0][0]["children"][1]["children"].append(obj("Diaries", [-3.3, 0.45, -7.55], scale=[0.2, 0.04, 0.28], active=False,
                                                  components=[mesh("Box", "#6A2A1A"), box_collider()]))
    L[0][1]["itemsToGet"].append("Levels/L1/Items/Diaries")
    # 2: steal the phone (item 1), throw at the fish tank: its glass (child 1 of item 2) goes. The
    # dining room's door (door55) lets the doctor in.
    # The tank is the level's third entry but nothing to carry off: it is not tagged to be stolen.
    tank = item("FishTank", [-11.5, 0, 6.0], [part("Stand", "Box", [0, 0.35, 0], [0.5, 0.7, 1.2], DARK_WOOD)], tag="Untagged",
                children=[part("Glass", "Box", [0, 0.97, 0], [0.48, 0.52, 1.16], [0.7, 0.9, 1.0, 0.25]),
                          part("Water", "Box", [0, 0.95, 0], [0.44, 0.45, 1.1], "#3A8AA8")])
    L.append(level(2, 60, HALL_START,
                   [item("Vase", [-4.7, 0, 7.4], SHAPES["Vase"]), item("Phone", [-6.2, 0.44, 4.4], SHAPES["Phone"]), tank],
                   route(WEST_LOOP),
                   fly(7.2, ([-5, 2.2, 7], [20, 235, 0]), ([-9, 2.0, 4.5], [15, 290, 0])),
                   ([-9.5, 1.7, 3.0], [10, -60, 0]),
                   interactables=["Levels/L2/AquariumTarget"], sibling=([-1, 0, 6.5], 180),
                   extra=[target("AquariumTarget", [-11.5, 0.97, 6.0], [0.5, 0.55, 1.2], [0.6, 0.8, 1.0, 0.15])]))
    # 3: steal the jewellery box, throw at the living room's west window: the deer walks outside.
    deer = figure("FigureDeer", "Deer", [-16, 0, 8], 90, [{"type": "deerMOvements", "fields": {
        "waypoints": ["Levels/L3/Props/DeerPath/D0", "Levels/L3/Props/DeerPath/D1", "Levels/L3/Props/DeerPath/D2"]}}])
    L.append(level(3, 62, HALL_START, [item("JewelleryBox", [-1.0, 0.78, -7.55], SHAPES["JewelleryBox"])],
                   route(EAST_ROOMS) + [deer, obj("DeerPath", children=[waypoint("D0", [-16, 0, 8], False), waypoint("D1", [-16, 0, 14], False),
                                                                       waypoint("D2", [-20, 0, 10], False)])],
                   fly(7.5, ([-20, 2, 0], [5, 20, 0]), ([-17, 2, 4], [10, 15, 0])),
                   ([-13.5, 1.8, 4.5], [5, 20, 0]),
                   interactables=["Levels/L3/WindowTarget"], sibling=([10, 0, 2], 180),
                   extra=[target("WindowTarget", [-11.96, 1.55, 4.5], [0.08, 1.2, 1.5], [0.5, 0.6, 0.8, 0.2])]))
    # 4: steal the wallet, throw at the child's window: a water balloon falls, the sibling screams.
    balloon = obj("WaterBalloon", [2.5, 2.6, -9.5], scale=0.35, active=False, components=[
        mesh("Sphere", "#4AA0E0"), {"type": "SphereCollider", "fields": {"radius": 0.5}},
        {"type": "Rigidbody", "fields": {"useGravity": False}}, {"type": "WaterBaloon", "fields": {"rb": "Levels/L4/WaterBalloon"}}])
    sibling = figure("FigureSibling", "SiblingScream", [2.5, 0, -4.5], 0, active=False)
    L.append(level(4, 60, HALL_START, [item("Wallet", [-4.5, 0.62, -4.8], SHAPES["Wallet"])],
                   route(STUDY_TO_GARDEN),
                   fly(7.6, ([1, 2.2, -2], [25, 160, 0]), ([3.5, 2.0, -3], [15, 195, 0])),
                   ([2.5, 1.7, -1.6], [15, 180, 0]),
                   interactables=["Levels/L4/ChildWindowTarget"], sibling=([19, 0, -8], 0), sibling_anim=sibling, thrown=balloon,
                   extra=[target("ChildWindowTarget", [2.5, 1.55, -7.93], [1.4, 1.3, 0.1], [0.5, 0.6, 0.8, 0.2])]))
    # 5, 6, 10: the injection gun after the first steal; the doctor chases on his route.
    # 5: the start looks into the kitchen, far from the hall the doctor walks through to the garden;
    # he comes back in through the front door, which he leaves open: a shot from across the hall.
    L.append(level(5, 60, ([6, 0, 6], -90), [item("Painting", [-11.85, 1.5, -3.0], SHAPES["Painting"], rotation=[0, 90, 0])],
                   route(HALL_TO_GARDEN),
                   fly(5, ([-7, 2.2, -2], [20, 200, 0]), ([-10, 2.0, -2.5], [15, 255, 0])),
                   ([-6, 1.7, 0.3], [5, 90, 0]), sibling=([-9, 0, -12], 0)))
    kid = figure("FigureChild", "Kid", [-2, 0, 0], 90, [{"type": "KidRunning", "fields": {
        "waypoints": ["Levels/L6/Props/KidPath/K0", "Levels/L6/Props/KidPath/K1"]}}])
    L.append(level(6, 60, ([6.5, 0, -3], 0), [item("Bottles", [4.2, 0.93, 7.6], SHAPES["Bottles"])],
                   route(DINING_TO_HALL) + [kid, obj("KidPath", children=[waypoint("K0", [-2, 0, 0], False), waypoint("K1", [2.5, 0, -4], False)]),
                                       figure("FigureNeighbour", "Neighbour", [14, 0, -14], 0, [{"type": "NeighbourAI", "fields": {
                                           "objectToChase": "Player", "Deadcam": "Cameras/DeadCam", "BlackFade": "HUD/BlackFade",
                                           "waypoints": ["Levels/L6/Props/NeighbourPath/N0", "Levels/L6/Props/NeighbourPath/N1"]}}], tag="Enemy"),
                                       obj("NeighbourPath", children=[waypoint("N0", [14, 0, -14], False), waypoint("N1", [14, 0, 10], False)])],
                   fly(6.6, ([3, 2.2, 2], [20, 30, 0]), ([6, 2.0, 2.5], [15, 0, 0])),
                   ([3, 1.7, 1.5], [5, 45, 0]), sibling=([-8, 0, 6], 90)))
    # 7: steal the phone, throw at the gas bottle by the stove: fire.
    L.append(level(7, 60, ([10, 0, 3], 0), [item("Phone", [4.2, 0.78, 3.8], SHAPES["Phone"])],
                   route(WEST_WING),
                   fly(7, ([3, 2.0, 2.5], [15, 45, 0]), ([4.5, 1.9, 4.5], [15, 55, 0])),
                   ([3.2, 1.6, 5.0], [15, 45, 0]),
                   interactables=["Levels/L7/GasBottle"], sibling=([-10, 0, 5], 0),
                   extra=[target("GasBottle", [6.4, 0.35, 7.6], [0.3, 0.7, 0.3], "#B83A2A", shape="Cylinder")]))
    # 8: throw at the laptop in the study (item 1): it snaps shut. The doctor sweeps the garden along
    # the south rooms' windows: the bedroom while he is at the east end, the study while at the west.
    laptop = item("Laptop", [7, 0.77, -7.45], SHAPES["Laptop"], tag="Thorw", extra=[
        box_collider(), {"type": "LegacyAnimation", "fields": {"playAutomatically": False, "clips": [{"name": "Slam", "keys": [
            {"time": 0, "position": [7, 0.77, -7.45], "rotation": [0, 0, 0]},
            {"time": 0.4, "position": [7, 0.9, -7.45], "rotation": [0, 30, 0]},
            {"time": 1.0, "position": [7, 0.77, -7.45], "rotation": [0, 180, 0]}]}]}}])
    L.append(level(8, 79, ([4, 0, 5], -90), [item("Wallet", [-4.5, 0.62, -4.8], SHAPES["Wallet"]), laptop,
                                        item("Watch", [-1.0, 0.78, -7.4], SHAPES["Watch"])],
                   route(SOUTH_SWEEP),
                   fly(7, ([6, 2.0, -2], [25, 165, 0]), ([7, 1.8, -5], [25, 180, 0])),
                   ([7, 1.5, -5.8], [30, 180, 0]),
                   interactables=["Levels/L8/Items/Laptop"], sibling=([14, 0, -12], -90)))
    # 9: steal and get out through the garden gate; the mother wanders the garden, birds circle.
    exit_trigger = obj("ExitTrigger", [GATE[0], 1, -20.0], scale=[2.2, 2, 1.2], components=[box_collider(trigger=True), {"type": "Complete"}])
    L.append(level(9, 60, HALL_START, [item("JewelleryBox", [-1.0, 0.78, -7.55], SHAPES["JewelleryBox"]),
                                        item("Vase", [-1, 0.77, 4.5], SHAPES["Vase"])],
                   route(EAST_GARDEN) + [
                       figure("FigureMother", "Mother", [-18, 0, -16], 0, [{"type": "EnemyWandering", "fields": {
                           "objectToChase": "Player", "waypoints": ["Levels/L9/Props/GardenPath/G0", "Levels/L9/Props/GardenPath/G1",
                                                                    "Levels/L9/Props/GardenPath/G2"]}}], tag="Enemy"),
                       obj("GardenPath", children=[waypoint("G0", [-18, 0, -16], False), waypoint("G1", [-18, 0, 10], False),
                                                   waypoint("G2", [-15, 0, -12], False)]),
                       {"template": "FigureBirds", "name": "Birds", "transform": {"position": [-9, 6, -14]}},
                       exit_trigger],
                   fly(6.3, ([-9, 2.5, -10], [15, 180, 0]), ([-9, 2.0, -16], [10, 180, 0])),
                   ([-9, 2.0, -23], [10, 0, 0]), sibling=([19, 0, 7], 0)))
    # 10: from the bathroom; the doctor's round reaches the corridor by the study, so the steal waits
    # for him to head for the front garden, and a shot waits for him along the corridor.
    L.append(level(10, 60, ([10.5, 0, 6.2], 180), [item("Laptop", [7, 0.77, -7.45], SHAPES["Laptop"])],
                   route(CORRIDOR_TO_GARDEN),
                   fly(6.3, ([6, 2.0, -2], [25, 180, 0]), ([7.5, 1.8, -5], [20, 200, 0])),
                   ([5, 1.7, 0.3], [5, 90, 0]), sibling=([-9, 0, -12], 0),
                   extra=[obj("SpinningKey", [7.6, 0.85, -7.45], scale=[0.05, 0.15, 0.02], components=[
                       mesh("Box", "#E0C050", None, None, "#403010"), {"type": "keyRotate", "fields": {"rotater": [0, 2, 0]}}])]))
    objects = [o for o, _ in L]
    broken = obj("Broken", active=False, children=[part("Shard1", "Box", [0, 0.02, 0], [0.2, 0.02, 0.1], "#8AB0D0"),
                                                    part("Shard2", "Box", [0.12, 0.02, 0.05], [0.1, 0.02, 0.12], "#8AB0D0")])
    return obj("Levels", children=objects + [broken]), [r for _, r in L]


def controller(records):
    return obj("GameLogic", components=[{"type": "GamePlayHandler", "fields": {
        "deadcam": "Cameras/DeadCam", "Camera": "Cameras/SceneCamera", "GameLevel": records,
        "Player": "Player", "vUi": "HUD/vUi", "PadPanel": "HUD/PadPanel", "Doctor": "Characters/Doctor",
        "ChemicalDoctor": "Characters/ChemicalDoctor", "Dog": "Characters/Dog", "TimerObject": "HUD/vUi/Timer",
        "CutCams": [f"Levels/L{n}/CutCam" for n in range(1, 11)], "EndCams": [f"Levels/L{n}/EndCam" for n in range(1, 11)]}}])


def scene():
    levels_obj, records = levels()
    return {"scene": "GamePlay", "objects": environment() + [
        house(), garden(), doors(), player(), characters(), cameras(), levels_obj, controller(records), hud(),
        obj("Sky", components=[{"type": "SkyRotation"}])]}


# ---------------------------------------------------------------------------------------------


def dump(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def outputs():
    files = {CONTENT / "scenes" / "GamePlay.json": dump(scene())}
    for name, template in furniture_templates().items():
        files[CONTENT / "templates" / f"{name}.json"] = dump(template)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail when the committed files differ from what this makes")
    args = parser.parse_args()
    files = outputs()
    if args.check:
        stale = [str(p.relative_to(ROOT)) for p, text in files.items() if not p.exists() or p.read_text() != text]
        if stale:
            print("out of date (run tools/house_generator.py): " + ", ".join(stale), file=sys.stderr)
            return 1
        return 0
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    print(f"wrote {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
