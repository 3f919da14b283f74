"""The warehouse set: a hall under a roof on steel trusses, with racks, a loading dock, a forklift, an office corner
and a break room.

The hall spans x from -12 to 12 and y from -8 to 8 (Blender's axes; glTF's x and -z), its floor at height 0.
"""

import math

import bpy
import numpy as np

import geometry as g
import glb

BLUE, ORANGE, YELLOW, INK, SLATE, GREEN, RED, WHITE = "#2447C6", "#F0762B", "#F2A900", "#161B2B", "#566078", "#12794A", "#C02B3A", "#FFFFFF"
STEEL = "#AEB9DC"
CARDBOARD = ("#D9A05B", "#C98B5E", "#E0B45A")

# Node name: extras that tell the engine what the node is besides a drawing.
EXTRAS = {}
# Materials drawn in their own colour, unlit: what hangs overhead, whose undersides the light never reaches, and the
# glass that the daylight comes through. Colours that share a program are drawn together.
UNLIT = ("Roof", "Skylight", "RoofSteel", "WindowGlass")
HALL = (24.0, 16.0, 5.0)
# The layer of what hangs overhead (the roof, its steel, skylights and lamps), which cameras that look at the hall from
# above leave out.
OVERHEAD = 10


def piece(builder, extras=None, flat=True, obstacle=None):
    """Makes a piece; one with a collider is an obstacle to navigation unless it is floor."""
    obj = builder.make()
    if flat:
        g.flat(obj)
    extras = dict(extras or {})
    if obstacle or (obstacle is None and "collider" in extras and extras.get("navigation") != "Walkable"):
        extras["navigation"] = "Obstacle"
    if extras:
        EXTRAS[builder.name] = extras
    return obj


def mat(name, colour, **kw):
    return g.material(name, colour, **kw)


def add_box(b, centre, size, material):
    b.add(g.box(centre, size), material)


def floor():
    concrete = mat("Concrete", "#D3DAE8", roughness=0.9)
    hall = g.Builder("Floor")
    w, d, _ = HALL
    add_box(hall, (0, 0, -0.05), (w, d, 0.1), concrete)
    piece(hall, {"navigation": "Walkable", "collider": "box", "tag": "Floor"})
    lines = g.Builder("FloorMarkings")
    paint = mat("FloorPaint", YELLOW, roughness=0.6)
    for y in (-2.6, -1.2):
        add_box(lines, (-1.0, y, 0.002), (18.0, 0.1, 0.004), paint)
    for x in (-10.0, 8.0):
        add_box(lines, (x, -1.9, 0.002), (0.1, 1.5, 0.004), paint)
    # Hatching at the dock edge and a crossing in front of the office.
    for i in range(8):
        add_box(lines, (10.9, -6.6 + i * 0.5, 0.002), (0.5, 0.2, 0.004), paint)
    for i in range(6):
        add_box(lines, (-6.6 + i * 0.45, -3.6, 0.002), (0.25, 1.2, 0.004), mat("CrossingPaint", WHITE, roughness=0.6))
    piece(lines)


def walls():
    """The hall's walls, 5 m high all round, each with a painted dado and a stripe along its top."""
    plaster = mat("Wall", "#F3F5FA", roughness=0.9)
    dado = mat("WallBand", "#C9D7FB", roughness=0.9)
    stripe = mat("WallStripe", BLUE, roughness=0.6)
    w, d, h = HALL

    def paint(b, along_x, at, start, end):
        """The dado and its stripe on an inner face at `at`, from `start` to `end` along the wall."""
        length, middle = end - start, (start + end) / 2
        for z, height, m in ((0.6, 1.2, dado), (1.23, 0.06, stripe)):
            if along_x:
                add_box(b, (middle, at, z), (length, 0.02, height), m)
            else:
                add_box(b, (at, middle, z), (0.02, length, height), m)

    for name, centre, size in (
        ("Wall_Back", (0, d / 2 + 0.1, h / 2), (w + 0.4, 0.2, h)),
        ("Wall_Left", (-w / 2 - 0.1, 0, h / 2), (0.2, d, h)),
    ):
        b = g.Builder(name)
        add_box(b, centre, size, plaster)
        if name == "Wall_Back":
            # Behind the break room its own walls stand in front.
            paint(b, True, d / 2 - 0.005, -6.0, w / 2)
        else:
            paint(b, False, -w / 2 + 0.005, -4.0, 4.0)
        piece(b, {"collider": "box"})
    front = g.Builder("Wall_Front")
    add_box(front, (0, -d / 2 - 0.1, h / 2), (w + 0.4, 0.2, h), plaster)
    paint(front, True, -d / 2 + 0.005, -7.0, -0.8)
    paint(front, True, -d / 2 + 0.005, 0.8, w / 2)
    piece(front, {"collider": "box"})
    # The right wall has the dock opening between y = -6 and y = -3.
    right = g.Builder("Wall_Right")
    add_box(right, (w / 2 + 0.1, 2.5, h / 2), (0.2, 11.0, h), plaster)
    add_box(right, (w / 2 + 0.1, -7.0, h / 2), (0.2, 2.0, h), plaster)
    add_box(right, (w / 2 + 0.1, -4.5, 4.0), (0.2, 3.0, 2.0), plaster)
    paint(right, False, w / 2 - 0.005, -2.95, d / 2)
    paint(right, False, w / 2 - 0.005, -d / 2, -6.05)
    piece(right, {"collider": "mesh"})


# The roof's trusses span the hall across y at these x; the columns under their ends stand against the walls.
TRUSSES = (-9.0, -3.0, 3.0, 9.0)


def strut(a, b, thickness):
    """A square beam from a to b in a plane of constant x."""
    a, b = np.asarray(a, float), np.asarray(b, float)
    length = float(np.linalg.norm(b - a))
    angle = math.atan2(b[2] - a[2], b[1] - a[1])
    m = np.eye(4)
    m[1:3, 1:3] = [[math.cos(angle), -math.sin(angle)], [math.sin(angle), math.cos(angle)]]
    m[:3, 3] = (a + b) / 2
    return g.transformed(g.box((0, 0, 0), (thickness, length, thickness)), m)


def roof():
    """A flat roof on steel trusses, with skylights between them, in one piece, so that each of its unlit colours goes
    to the driver in one draw. Its parts come nearest first, skylights, steel and then the deck, as the driver draws
    them in that order and leaves out what is behind. None of it casts a shadow: the daylight that the sun stands for
    comes in through the skylights and the windows."""
    w, d, h = HALL
    roof = g.Builder("Roof")
    sky = mat("Skylight", "#F6F9FF", roughness=0.2)
    steel = mat("RoofSteel", "#A9B6DD")
    for x in (-6.0, 0.0, 6.0):
        for y in (-4.0, 0.0, 4.0):
            add_box(roof, (x, y, h - 0.015), (2.0, 2.4, 0.01), sky)
            # The frame round it and the bar across it.
            for dy in (-1.25, 1.25):
                add_box(roof, (x, y + dy, h - 0.01), (2.2, 0.1, 0.02), steel)
            for dx in (-1.05, 0.0, 1.05):
                add_box(roof, (x + dx, y, h - 0.02 if dx == 0 else h - 0.01), (0.1 if dx else 0.06, 2.4, 0.02), steel)
    top, bottom, panels = h - 0.08, h - 0.9, 6
    panel = d / panels
    for x in TRUSSES:
        for z in (top, bottom):
            add_box(roof, (x, 0, z), (0.14, d, 0.12), steel)
        for k in range(panels + 1):
            y = -d / 2 + k * panel
            add_box(roof, (x, y, (top + bottom) / 2), (0.08, 0.08, top - bottom), steel)
            if k < panels:
                # Diagonals rising towards the middle of the span, as a truss's do.
                rising = y < 0
                a = (x, y, bottom if rising else top)
                b = (x, y + panel, top if rising else bottom)
                roof.add(strut(a, b, 0.07), steel)
    # Purlins across the trusses carry the roof.
    for y in (-6.0, -2.0, 2.0, 6.0):
        add_box(roof, (0, y, h - 0.02), (w, 0.1, 0.04), steel)
    add_box(roof, (0, 0, h + 0.05), (w + 0.4, d + 0.4, 0.1), mat("Roof", "#E4EAF6", roughness=0.9))
    piece(roof, {"shadows": False, "layer": OVERHEAD})


def columns():
    """Steel columns under the trusses' ends and along the side walls, each with a yellow guard round its foot."""
    w, d, h = HALL
    steel = mat("Steel", STEEL, roughness=0.5)
    guard = mat("ColumnGuard", YELLOW, roughness=0.6)
    band = mat("GuardBand", INK, roughness=0.6)
    places = []  # (x, y, along x)
    for x in TRUSSES:
        places.append((x, d / 2 - 0.1, True))
        # The office stands in the front corner at x = -9.
        if x > -7:
            places.append((x, -d / 2 + 0.1, True))
    places += [(-w / 2 + 0.1, 0.0, False), (w / 2 - 0.1, 0.0, False), (w / 2 - 0.1, 5.0, False)]
    # The break room stands in the back corner at x = -9.
    places = [(x, y, a) for x, y, a in places if not (x < -6 and y > 4)]
    for i, (x, y, along_x) in enumerate(places):
        b = g.Builder("Column_%d" % (i + 1))
        size = (0.3, 0.2, h) if along_x else (0.2, 0.3, h)
        add_box(b, (x, y, h / 2), size, steel)
        gx, gy = (0.38, 0.28) if along_x else (0.28, 0.38)
        add_box(b, (x, y, 0.5), (gx, gy, 1.0), guard)
        add_box(b, (x, y, 0.55), (gx + 0.01, gy + 0.01, 0.12), band)
        piece(b, {"collider": "box", "shadows": False})


def front():
    """The entrance in the front wall, with its door, its sign, and windows high up along the wall."""
    w, d, h = HALL
    face = -d / 2
    door = g.Builder("EntranceDoor")
    frame = mat("DoorFrame", SLATE, roughness=0.5)
    add_box(door, (0.0, face + 0.02, 1.12), (1.5, 0.04, 2.24), frame)
    add_box(door, (-0.34, face + 0.04, 1.06), (0.64, 0.03, 2.08), mat("Door", GREEN, roughness=0.5))
    add_box(door, (0.34, face + 0.04, 1.06), (0.64, 0.03, 2.08), mat("Door", GREEN, roughness=0.5))
    for x in (-0.34, 0.34):
        add_box(door, (x, face + 0.065, 1.35), (0.3, 0.03, 0.5), mat("DoorGlass", "#C9D7FB", roughness=0.2))
    add_box(door, (0.0, face + 0.08, 1.0), (1.1, 0.04, 0.05), mat("DoorHandle", WHITE, roughness=0.3))
    # The exit sign over it.
    add_box(door, (0.0, face + 0.02, 2.55), (0.7, 0.04, 0.26), mat("SignGreen", GREEN))
    add_box(door, (0.0, face + 0.045, 2.55), (0.44, 0.01, 0.07), mat("SignWhite", WHITE, roughness=0.5))
    piece(door, {"shadows": False})
    windows = g.Builder("Windows")
    glass = mat("WindowGlass", "#E4ECFF")
    # Between the columns: three wide bays and the narrow ones at the ends.
    for x, width in ((-10.5, 2.2), (-6.0, 3.0), (0.0, 3.0), (6.0, 3.0), (10.5, 2.2)):
        add_box(windows, (x, face + 0.015, 3.9), (width, 0.03, 1.1), frame)
        add_box(windows, (x, face + 0.03, 3.9), (width - 0.16, 0.02, 0.94), glass)
        for dx in (-0.48, 0.48):
            add_box(windows, (x + dx, face + 0.045, 3.9), (0.05, 0.02, 0.94), frame)
        add_box(windows, (x, face + 0.045, 3.9), (width - 0.16, 0.02, 0.04), frame)
    piece(windows, {"shadows": False})


def rack_row(name, x0, y, bays, seed):
    rng = np.random.default_rng(seed)
    steel = mat("RackUpright", BLUE, roughness=0.5)
    beam = mat("RackBeam", ORANGE, roughness=0.5)
    wood = mat("Pallet", "#C58741", roughness=0.9)
    boxes = [mat("Box_" + c, c, roughness=0.85) for c in CARDBOARD]
    tape = mat("Tape", "#F6E3C0", roughness=0.6)
    b = g.Builder(name)
    bay, depth, height = 2.7, 1.1, 3.0
    for i in range(bays + 1):
        for dy in (-depth / 2, depth / 2):
            add_box(b, (x0 + i * bay, y + dy, height / 2), (0.09, 0.09, height), steel)
    for i in range(bays):
        cx = x0 + (i + 0.5) * bay
        for level in (0.12, 1.1, 2.1):
            for dy in (-depth / 2, depth / 2):
                add_box(b, (cx, y + dy, level + 0.05), (bay - 0.09, 0.07, 0.12), beam)
            if level > 0.5:
                add_box(b, (cx, y, level + 0.1), (bay - 0.1, depth - 0.05, 0.02), mat("RackDeck", "#98A5CF", roughness=0.6))
            base = level + 0.11 if level > 0.5 else 0.0
            for slot in range(2):
                if rng.random() < 0.12:
                    continue
                px = cx + (slot - 0.5) * 1.25
                add_box(b, (px, y, base + 0.07), (1.15, 0.95, 0.14), wood)
                stack = rng.integers(1, 3) if level < 2 else 1
                z = base + 0.14
                for k in range(stack):
                    sx, sy, sz = rng.uniform(0.45, 0.55), rng.uniform(0.7, 0.85), rng.uniform(0.32, 0.42)
                    for dx in (-0.27, 0.27):
                        c = boxes[rng.integers(0, 3)]
                        add_box(b, (px + dx, y, z + sz / 2), (sx, sy, sz), c)
                        add_box(b, (px + dx, y - sy / 2 - 0.003, z + sz * 0.55), (0.1, 0.006, sz * 0.5), tape)
                    z += sz
    piece(b, {"collider": "box"})


def dock():
    w, d, _ = HALL
    frame = mat("DockFrame", SLATE, roughness=0.6)
    shutter = mat("Shutter", "#AEB9DC", roughness=0.6)
    rubber = mat("Bumper", INK, roughness=0.8)
    hazard = mat("Hazard", YELLOW, roughness=0.6)
    b = g.Builder("LoadingDock")
    x = w / 2
    add_box(b, (x - 0.05, -6.05, 1.5), (0.3, 0.1, 3.0), frame)
    add_box(b, (x - 0.05, -2.95, 1.5), (0.3, 0.1, 3.0), frame)
    add_box(b, (x - 0.05, -4.5, 3.05), (0.3, 3.2, 0.1), frame)
    # A roller shutter, half up, with slats.
    for i in range(8):
        add_box(b, (x + 0.02, -4.5, 3.0 - 0.07 - i * 0.14), (0.06, 3.0, 0.12), shutter)
    add_box(b, (x + 0.02, -4.5, 1.85), (0.08, 3.0, 0.06), frame)
    for y in (-5.7, -3.3):
        add_box(b, (x - 0.12, y, 0.45), (0.12, 0.25, 0.35), rubber)
    add_box(b, (x - 0.6, -4.5, 0.015), (1.2, 2.4, 0.03), mat("Leveller", "#98A5CF", roughness=0.5, metallic=0.4))
    for i in range(5):
        add_box(b, (x - 0.02, -5.6 + i * 0.55, 0.6), (0.03, 0.25, 0.08), hazard)
    piece(b, {"collider": "box"})
    # The trailer behind the opening.
    trailer = g.Builder("Trailer")
    add_box(trailer, (x + 3.2, -4.5, 2.0), (6.0, 2.6, 2.7), mat("Trailer", "#E9EEF8", roughness=0.7))
    add_box(trailer, (x + 0.25, -4.5, 2.0), (0.1, 2.5, 2.6), mat("TrailerInside", "#8A93A8", roughness=0.9))
    add_box(trailer, (x + 3.2, -5.82, 2.0), (6.0, 0.02, 0.35), mat("TrailerStripe", BLUE, roughness=0.6))
    piece(trailer, {"collider": "box"})
    # What the opening shows outside: the dock's seal round the trailer, its chassis and the yard a level below.
    outside = g.Builder("DockOutside")
    seal = mat("Bumper", INK, roughness=0.8)
    for y, width in ((-6.1, 0.5), (-2.9, 0.5)):
        add_box(outside, (x + 0.35, y, 1.6), (0.3, width, 3.2), seal)
    add_box(outside, (x + 0.35, -4.5, 3.3), (0.3, 3.7, 0.4), seal)
    add_box(outside, (x + 3.2, -4.5, 0.2), (5.9, 2.2, 0.9), mat("ForkliftDark", "#2C3347", roughness=0.6))
    add_box(outside, (x + 5.0, -4.5, -1.3), (10.0, 12.0, 0.2), mat("Yard", "#8A93A8", roughness=0.9))
    piece(outside, {"shadows": False})
    # Pallets waiting by the dock, each stack a piece of its own, so that its box leaves the corner between them free.
    wood = mat("Pallet", "#C58741", roughness=0.9)
    for k, (px, py) in enumerate(((9.6, -7.0), (8.3, -7.0), (9.6, -5.8))):
        stack = g.Builder("DockPallets_%d" % (k + 1))
        for level in range(3 if k != 1 else 1):
            add_box(stack, (px, py, 0.07 + level * 0.15), (1.2, 0.8, 0.13), wood)
        if k == 1:
            for dx, dy, h in ((-0.27, -0.18, 0.4), (0.27, -0.18, 0.35), (-0.27, 0.2, 0.38), (0.27, 0.2, 0.4)):
                add_box(stack, (px + dx, py + dy, 0.14 + h / 2), (0.5, 0.38, h), mat("Box_" + CARDBOARD[k % 3], CARDBOARD[k % 3], roughness=0.85))
        piece(stack, {"collider": "box"})


def forklift(x, y, heading):
    body = mat("ForkliftBody", YELLOW, roughness=0.45)
    dark = mat("ForkliftDark", "#2C3347", roughness=0.6)
    tyre = mat("Tyre", INK, roughness=0.9)
    seat = mat("Seat", INK, roughness=0.7)
    forks = mat("Forks", SLATE, roughness=0.5, metallic=0.3)
    b = g.Builder("Forklift")
    parts = []
    add = lambda centre, size, m: parts.append((g.box(centre, size), m))
    add((0.0, 0.0, 0.55), (1.1, 1.7, 0.6), body)
    add((0.0, 0.75, 0.62), (1.12, 0.45, 0.75), body)  # counterweight
    add((0.0, 0.15, 0.95), (0.5, 0.45, 0.12), seat)
    add((0.0, 0.35, 1.2), (0.5, 0.1, 0.45), seat)
    add((0.0, -0.55, 1.05), (0.3, 0.25, 0.4), dark)
    for sx in (-0.5, 0.5):
        for sy, h in ((-0.7, 2.1), (0.55, 2.1)):
            add((sx, sy, 0.85 + h / 2 - 0.2), (0.07, 0.07, h - 0.4), dark)
    add((0.0, -0.08, 2.08), (1.1, 1.35, 0.06), dark)
    for sx in (-0.35, 0.35):
        add((sx, -0.98, 1.2), (0.1, 0.12, 2.3), forks)
    add((0.0, -1.02, 0.55), (0.9, 0.06, 0.5), forks)
    m = g.rotation_z(heading)
    m[:3, 3] = (x, y, 0.0)
    for part, material in parts:
        b.add(g.transformed(part, m), material)
    # The tines are a piece of their own, so that the body's box ends at the fork carriage and a low box of their own
    # does not reach up over what stands in front of them.
    tines = g.Builder("ForkliftTines")
    for sx in (-0.14, 0.14):
        tines.add(g.transformed(g.box((sx * 2.2, -1.55, 0.06), (0.12, 1.1, 0.05)), m), forks)
    piece(tines, {"collider": "box"})
    for sx in (-0.55, 0.55):
        for sy, r in ((-0.55, 0.28), (0.55, 0.24)):
            wheel = g.cylinder((sx, sy, r), r, 0.22, segments=14, axis="x")
            b.add(g.transformed(wheel, m), tyre)
    beacon = g.cylinder((0.0, 0.35, 2.16), 0.06, 0.1, segments=10)
    b.add(g.transformed(beacon, m), mat("Beacon", ORANGE, roughness=0.3, emission="#F0762B"))
    piece(b, {"collider": "box"})


def office():
    """The office corner: glass partitions, a desk with a screen, a chair, a cabinet and a plant."""
    frame = mat("OfficeFrame", SLATE, roughness=0.5)
    glass = mat("Glass", "#C9D7FB", roughness=0.1, alpha=0.3, double_sided=True)
    carpet = g.Builder("OfficeFloor")
    add_box(carpet, (-9.5, -6.0, 0.006), (5.0, 4.0, 0.012), mat("Carpet", "#C9D7FB", roughness=0.95))
    piece(carpet, {"navigation": "Walkable", "tag": "Floor"})
    panel = mat("OfficePanel", "#E9EEF8", roughness=0.7)
    walls = g.Builder("OfficeWalls")
    # Partition along x = -7 (with the door gap from y = -5.2 to -4.3) and along y = -4: a solid panel between the
    # bottom rail and the middle one, glass above it up to the top rail.
    spans = [((-7.0, -8.0), (-7.0, -5.3)), ((-7.0, -4.2), (-7.0, -4.0)), ((-7.0, -4.0), (-12.0, -4.0))]
    for (ax, ay), (bx, by) in spans:
        length = math.hypot(bx - ax, by - ay)
        cx, cy = (ax + bx) / 2, (ay + by) / 2
        along_x = abs(by - ay) < 1e-6
        size = (length, 0.06, 0.08) if along_x else (0.06, length, 0.08)
        for z in (0.04, 1.0, 2.4):
            add_box(walls, (cx, cy, z), size, frame)
        add_box(walls, (cx, cy, 0.52), (length, 0.04, 0.88) if along_x else (0.04, length, 0.88), panel)
        post = (0.08, 0.08, 2.44)
        add_box(walls, (ax, ay, 1.22), post, frame)
        add_box(walls, (bx, by, 1.22), post, frame)
    piece(walls, {"collider": "mesh"})
    panes = g.Builder("OfficeGlass")
    for (ax, ay), (bx, by) in spans:
        length = math.hypot(bx - ax, by - ay)
        along_x = abs(by - ay) < 1e-6
        size = (length, 0.02, 1.3) if along_x else (0.02, length, 1.3)
        add_box(panes, ((ax + bx) / 2, (ay + by) / 2, 1.7), size, glass)
    # Solid to taps and to the dialog camera's line of sight; the walls already keep walkers out.
    piece(panes, {"collider": "mesh"}, obstacle=False)
    desk = g.Builder("Desk")
    top = mat("DeskTop", WHITE, roughness=0.5)
    legs = mat("DeskLegs", BLUE, roughness=0.5)
    add_box(desk, (-10.4, -6.9, 0.74), (1.6, 0.8, 0.04), top)
    for dx in (-0.75, 0.75):
        add_box(desk, (-10.4 + dx, -6.9, 0.36), (0.05, 0.7, 0.72), legs)
    add_box(desk, (-10.4, -7.2, 1.0), (0.6, 0.03, 0.36), mat("Screen", INK, roughness=0.3))
    add_box(desk, (-10.4, -7.18, 1.0), (0.56, 0.01, 0.32), mat("ScreenImage", "#8FA9F5", roughness=0.3, emission="#2447C6"))
    add_box(desk, (-10.4, -7.22, 0.8), (0.08, 0.05, 0.14), mat("Screen", INK))
    add_box(desk, (-10.4, -6.75, 0.765), (0.45, 0.15, 0.015), mat("Keyboard", "#E9EEF8", roughness=0.5))
    add_box(desk, (-11.5, -7.6, 0.6), (0.5, 0.6, 1.2), mat("Cabinet", "#E9EEF8", roughness=0.6))
    piece(desk, {"collider": "box"})
    chair(-10.4, -6.3, 180.0, "OfficeChair", BLUE)
    plant(-7.5, -7.5, "OfficePlant")


def chair(x, y, heading, name, colour):
    b = g.Builder(name)
    seat = mat("Chair_" + colour, colour, roughness=0.7)
    legs = mat("ChairLegs", INK, roughness=0.5)
    parts = [
        (g.box((0, 0, 0.46), (0.46, 0.44, 0.06)), seat),
        (g.box((0, 0.2, 0.75), (0.44, 0.05, 0.5)), seat),
    ]
    for dx in (-0.2, 0.2):
        for dy in (-0.19, 0.19):
            parts.append((g.box((dx, dy, 0.22), (0.04, 0.04, 0.44)), legs))
    m = g.rotation_z(heading)
    m[:3, 3] = (x, y, 0.0)
    for p, material in parts:
        b.add(g.transformed(p, m), material)
    piece(b, obstacle=True)


def plant(x, y, name):
    b = g.Builder(name)
    b.add(g.cylinder((x, y, 0.2), 0.2, 0.4, segments=12), mat("Pot", "#E9EEF8", roughness=0.6))
    leaf = mat("Leaves", GREEN, roughness=0.8)
    for dx, dy, dz, r in ((0, 0, 0.75, 0.3), (0.12, 0.08, 0.55, 0.22), (-0.12, -0.05, 0.6, 0.22)):
        b.add(g.ellipsoid((x + dx, y + dy, dz), (r, r, r * 1.15), segments=10, rings=6), leaf)
    obj = piece(b, obstacle=True)
    g.flat(obj)


def break_room():
    """The break room in the back left corner, closed by walls with a green door."""
    plaster = mat("Wall", "#F3F5FA", roughness=0.9)
    door_mat = mat("Door", GREEN, roughness=0.5)
    floor = g.Builder("BreakRoomFloor")
    add_box(floor, (-9.0, 6.0, 0.006), (6.0, 4.0, 0.012), mat("BreakFloor", "#F6E3C0", roughness=0.9))
    piece(floor, {"navigation": "Walkable", "tag": "Floor"})
    walls = g.Builder("BreakRoomWalls")
    add_box(walls, (-6.0, 6.0, 1.5), (0.15, 4.0, 3.0), plaster)  # side wall
    add_box(walls, (-10.4, 4.0, 1.5), (3.2, 0.15, 3.0), plaster)  # front wall, left of the door
    add_box(walls, (-6.6, 4.0, 1.5), (1.2, 0.15, 3.0), plaster)  # right of the door
    add_box(walls, (-7.9, 4.0, 2.6), (1.4, 0.15, 0.8), plaster)  # above it
    piece(walls, {"collider": "mesh"})
    door = g.Builder("BreakRoomDoor_Leaf")
    # The door stands open, turned into the room about its hinge at x = -7.2 towards the side wall, so that the way
    # from the door to the table and the kitchen stays free.
    leaf = g.box((-7.2 - 0.5, 4.0, 1.1), (1.0, 0.05, 2.2))
    door.add(g.transformed(leaf, g.rotation_z(-110.0, origin=(-7.2, 4.0, 0.0))), door_mat)
    knob = g.box((-7.2 - 0.88, 3.96, 1.05), (0.05, 0.04, 0.05))
    door.add(g.transformed(knob, g.rotation_z(-110.0, origin=(-7.2, 4.0, 0.0))), mat("DoorHandle", WHITE, roughness=0.3))
    add_box(door, (-7.9, 3.93, 2.22), (1.45, 0.04, 0.06), door_mat)
    # Its triangles, as a box about the open leaf and the lintel would close the doorway.
    piece(door, {"collider": "mesh"})
    sign = g.Builder("BreakRoomSign")
    add_box(sign, (-6.7, 3.91, 2.0), (0.5, 0.02, 0.3), mat("SignGreen", GREEN, roughness=0.5))
    add_box(sign, (-6.7, 3.9, 2.0), (0.34, 0.01, 0.06), mat("SignWhite", WHITE, roughness=0.5))
    piece(sign)
    table = g.Builder("BreakTable")
    add_box(table, (-9.0, 6.2, 0.74), (1.6, 0.9, 0.05), mat("TableTop", WHITE, roughness=0.5))
    for dx in (-0.7, 0.7):
        for dy in (-0.35, 0.35):
            add_box(table, (-9.0 + dx, 6.2 + dy, 0.36), (0.05, 0.05, 0.72), mat("DeskLegs", BLUE))
    add_box(table, (-9.2, 6.1, 0.82), (0.08, 0.08, 0.1), mat("Mug", RED, roughness=0.4))
    piece(table, {"collider": "box"})
    for i, (x, y, h) in enumerate(((-9.5, 5.5, 0.0), (-8.5, 5.5, 0.0), (-9.5, 6.9, 180.0), (-8.5, 6.9, 180.0))):
        chair(x, y, h, "BreakChair_%d" % (i + 1), ORANGE)
    kitchen = g.Builder("Kitchen")
    add_box(kitchen, (-11.6, 6.0, 0.45), (0.7, 3.0, 0.9), mat("Cupboard", "#C9D7FB", roughness=0.6))
    add_box(kitchen, (-11.6, 6.0, 0.92), (0.74, 3.04, 0.04), mat("Worktop", WHITE, roughness=0.5))
    add_box(kitchen, (-11.5, 7.3, 1.0), (0.7, 0.6, 2.0), mat("Fridge", WHITE, roughness=0.4))
    add_box(kitchen, (-11.65, 5.4, 1.15), (0.35, 0.3, 0.42), mat("CoffeeMachine", INK, roughness=0.4))
    add_box(kitchen, (-11.45, 5.4, 1.2), (0.02, 0.2, 0.1), mat("CoffeeLight", ORANGE, emission="#F0762B"))
    piece(kitchen, {"collider": "box"})
    # On the back wall, apart from the kitchen so that the kitchen's box stays round the counter.
    board = g.Builder("Noticeboard")
    add_box(board, (-9.0, 7.95, 1.6), (1.4, 0.02, 0.9), mat("Noticeboard", "#9A6532", roughness=0.9))
    for k, c in enumerate((WHITE, YELLOW, "#8FA9F5", WHITE)):
        add_box(board, (-9.45 + k * 0.3, 7.93, 1.62 + 0.08 * (k % 2)), (0.22, 0.01, 0.28), mat("Note_" + c, c, roughness=0.7))
    piece(board)


def details():
    """Signs, an extinguisher, lamps and the spill that scenes can show."""
    signs = g.Builder("Signs")
    w, d, _ = HALL
    add_box(signs, (-2.0, d / 2 - 0.01, 2.6), (0.6, 0.02, 0.3), mat("SignGreen", GREEN))
    add_box(signs, (-2.0, d / 2 - 0.02, 2.6), (0.4, 0.01, 0.08), mat("SignWhite", WHITE))
    for k, (x, c) in enumerate(((0.8, BLUE), (1.6, YELLOW), (2.4, BLUE))):
        add_box(signs, (x, d / 2 - 0.01, 2.0), (0.5, 0.02, 0.5), mat("Sign_" + c, c))
        add_box(signs, (x, d / 2 - 0.02, 2.0), (0.28, 0.01, 0.28), mat("SignWhite", WHITE))
    piece(signs)
    # The company's board at the end of the main way, on the left wall: a box in a white square, then two lines.
    board = g.Builder("HallSign")
    x = -w / 2 + 0.015
    add_box(board, (x, -2.0, 3.1), (0.03, 3.0, 1.0), mat("Sign_" + BLUE, BLUE))
    add_box(board, (x + 0.02, -0.95, 3.1), (0.01, 0.7, 0.7), mat("SignWhite", WHITE))
    add_box(board, (x + 0.03, -0.95, 3.05), (0.01, 0.44, 0.36), mat("Box_" + CARDBOARD[0], CARDBOARD[0], roughness=0.85))
    add_box(board, (x + 0.04, -0.95, 3.2), (0.01, 0.08, 0.16), mat("Tape", "#F6E3C0", roughness=0.6))
    add_box(board, (x + 0.02, -2.35, 3.28), (0.01, 1.9, 0.2), mat("SignWhite", WHITE))
    add_box(board, (x + 0.02, -2.05, 2.92), (0.01, 1.3, 0.14), mat("Sign_" + YELLOW, YELLOW))
    piece(board, {"shadows": False})
    extinguisher = g.Builder("Extinguisher")
    extinguisher.add(g.cylinder((-2.0, d / 2 - 0.2, 0.35), 0.09, 0.6, segments=12), mat("Extinguisher", RED, roughness=0.35))
    add_box(extinguisher, (-2.0, d / 2 - 0.02, 1.5), (0.3, 0.02, 0.3), mat("Sign_" + RED, RED))
    piece(extinguisher, flat=False)
    # Lamps hung from the roof by two rods each, between the skylights and over the aisles and the main way.
    lamps = g.Builder("Lamps")
    glow = mat("LampGlow", "#FFFFFF", roughness=0.4, emission="#FFF6E0")
    housing = mat("LampHousing", "#E9EEF8", roughness=0.5)
    rod = mat("Steel", STEEL, roughness=0.5)
    for x in (-6.0, 0.0, 6.0):
        for y in (-2.0, 2.0, 6.0):
            add_box(lamps, (x, y, 3.85), (1.8, 0.3, 0.08), housing)
            add_box(lamps, (x, y, 3.805), (1.7, 0.24, 0.02), glow)
            for dx in (-0.7, 0.7):
                add_box(lamps, (x + dx, y, 4.44), (0.03, 0.03, 1.1), rod)
    piece(lamps, {"shadows": False, "layer": OVERHEAD})
    spill = g.Builder("SpillPuddle")
    verts, faces, rings = g.ellipsoid((1.5, -1.9, 0.004), (0.7, 0.45, 0.003), segments=18, rings=4)
    angles = np.arctan2(verts[:, 1] + 1.9, verts[:, 0] - 1.5)
    wobble = 1.0 + 0.12 * np.sin(3 * angles) + 0.06 * np.sin(5 * angles + 1.0)
    verts[:, 0] = 1.5 + (verts[:, 0] - 1.5) * wobble
    verts[:, 1] = -1.9 + (verts[:, 1] + 1.9) * wobble
    spill.add((verts, faces, rings), mat("Spill", "#8FA9F5", roughness=0.08))
    piece(spill, {"active": False}, flat=False)
    cone = g.Builder("SpillSign")
    cone.add(g.transformed(g.box((0, 0, 0.3), (0.3, 0.04, 0.6)), g.rotation_z(20.0)), mat("Hazard", YELLOW))
    cone.add(g.transformed(g.box((0, -0.025, 0.38), (0.18, 0.01, 0.18)), g.rotation_z(20.0)), mat("SignInk", INK))
    for v in cone.verts:
        v += (2.6, -2.4, 0.0)
    piece(cone, {"active": False})


def markers():
    """Named places for scenes: (name, Blender x, y, the heading a character there faces, in degrees)."""
    return [
        ("BreakRoomDoor", -7.9, 3.0, 180.0),
        ("BreakRoom", -7.2, 5.7, -90.0),
        ("Dock", 10.6, -4.5, 90.0),
        ("Office", -9.0, -5.2, 0.0),
        ("Spill", 1.5, -1.9, 0.0),
        ("Forklift_Park", 7.0, -6.2, 0.0),
        ("Entrance", 0.0, -7.0, 180.0),
    ]


WAYPOINTS = [
    ("Aisle_1", -4.0, -0.35), ("Aisle_2", -4.0, 2.65), ("Aisle_3", -4.0, 5.65),
    ("Aisle_1_End", 8.0, -0.35), ("Aisle_2_End", 8.0, 2.65), ("Aisle_3_End", 8.0, 5.65),
    ("MainWay_West", -8.0, -1.9), ("MainWay_East", 9.0, -1.9), ("Dock_Approach", 10.0, -4.5),
    ("Office_Door", -6.5, -4.75), ("BreakRoom_Door", -7.9, 3.2),
]


def build():
    floor()
    walls()
    roof()
    columns()
    front()
    for i, y in enumerate((0.8, 3.8, 6.8)):
        rack_row("Rack_%d" % (i + 1), -3.2, y, 4, seed=11 + i)
    rack_row("Rack_4", -3.2, -5.6, 3, seed=31)
    dock()
    forklift(7.0, -6.2, 90.0)
    office()
    break_room()
    details()


def _node_for_marker(name, x, y, heading):
    # glTF: x stays, Blender's y becomes -z; a heading turns about the up axis, 0 facing glTF +z.
    angle = math.radians(heading)
    # Blender heading h turns the facing -Y about +Z; in glTF that is a turn about +Y by h.
    return {"name": name, "translation": [x, 0.0, -y], "rotation": [0.0, math.sin(angle / 2), 0.0, math.cos(angle / 2)]}


def finish(path):
    document, binary = glb.read(path)
    for name, extras in EXTRAS.items():
        glb.set_extras(document, name, extras)
    for name, x, y, heading in markers():
        glb.add_root(document, _node_for_marker(name, x, y, heading))
    nodes = document["nodes"]
    children = []
    for name, x, y in WAYPOINTS:
        nodes.append({"name": name, "translation": [x, 0.0, -y]})
        children.append(len(nodes) - 1)
    glb.add_root(document, {"name": "NavigationNodes", "children": children})
    w, d, h = HALL
    glb.add_root(document, {"name": "ShopSize", "translation": [0.0, h / 2, 0.0],
                            "extras": {"collider": "box", "size": [w, h, d], "trigger": True,
                                                              "render": False}})
    # The light the set is designed for: a sun from the front left, high, and a soft blue ambient.
    sun = -math.radians(55.0), math.radians(-30.0)
    q = _sun_rotation(*sun)
    glb.add_root(document, {"name": "Sun", "rotation": q, "extras": {"light": "sun", "color": "#FFF6E8", "intensity": 1.0,
                                                                      "ambient": "#C9D7FB"}})
    for material in document.get("materials", []):
        if material.get("name") in UNLIT:
            material.setdefault("extensions", {})["KHR_materials_unlit"] = {}
            used = document.setdefault("extensionsUsed", [])
            if "KHR_materials_unlit" not in used:
                used.append("KHR_materials_unlit")
    document.setdefault("asset", {})["extras"] = {"set": "Warehouse"}
    glb.write(path, document, binary)
    return glb.triangles(document)


def _sun_rotation(pitch, yaw):
    cy, sy = math.cos(yaw / 2), math.sin(yaw / 2)
    cp, sp = math.cos(pitch / 2), math.sin(pitch / 2)
    return [cy * sp, sy * cp, -sy * sp, cy * cp]
