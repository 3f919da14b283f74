"""The characters: body, face with its blend shapes, hair, clothes and glasses, each a mesh of its own."""

import bpy
import numpy as np
from mathutils.bvhtree import BVHTree

import geometry as g
import rig

# Face blend shapes. Each sets the mouth (width, height above and below its line, lift of the corners),
# the eyelids (0 open, 1 shut, below 0 wider), the brows (raise, tilt of the inner end), the jaw, the
# cheeks and the nose; what a shape leaves out stays as at rest.
MOUTH_REST = (0.046, 0.0004, 0.0024, 0.0068)
VISEMES = ["AA Viseme", "E Viseme", "I Viseme", "O Viseme", "U Viseme", "FF Viseme", "PP Viseme", "DD Viseme", "CH Viseme", "RR Viseme"]
SHAPES = {
    "Blink_Left": {"lid": {"Left": 1.0}},
    "Blink_Right": {"lid": {"Right": 1.0}},
    "Idle": {"mouth": (0.048, 0.0022, 0.0045, 0.0075), "cheek": {"Left": 0.001, "Right": 0.001}},
    "Happy": {"mouth": (0.058, 0.004, 0.017, 0.012), "jaw": 0.004, "cheek": {"Left": 0.0045, "Right": 0.0045},
              "lid": {"Left": 0.18, "Right": 0.18}, "brow": {"Left": (0.003, 0.0), "Right": (0.003, 0.0)}},
    "Sad": {"mouth": (0.042, 0.002, 0.0035, -0.008), "lid": {"Left": 0.22, "Right": 0.22},
            "brow": {"Left": (0.001, 0.007), "Right": (0.001, 0.007)}},
    "Angry": {"mouth": (0.044, 0.003, 0.006, -0.006), "lid": {"Left": 0.28, "Right": 0.28},
              "brow": {"Left": (-0.004, -0.008), "Right": (-0.004, -0.008)}, "nose": (0.0015, 0.08)},
    "Surprised": {"mouth": (0.03, 0.011, 0.02, 0.0), "jaw": 0.012, "lid": {"Left": -0.3, "Right": -0.3},
                  "brow": {"Left": (0.01, 0.002), "Right": (0.01, 0.002)}},
    "FaceTwitch": {"corner": {"Left": 0.005}, "cheek": {"Left": 0.004}, "lid": {"Left": 0.22}},
    "EyebrowTwitch": {"brow": {"Left": (0.008, 0.0)}},
    "MouthTwitch": {"shift": 0.004, "corner": {"Right": 0.003}},
    "NoseTwitch": {"nose": (0.003, 0.12), "cheek": {"Left": 0.0015, "Right": 0.0015}},
    "AA Viseme": {"mouth": (0.05, 0.007, 0.026, 0.002), "jaw": 0.012},
    "E Viseme": {"mouth": (0.056, 0.005, 0.013, 0.004), "jaw": 0.005},
    "I Viseme": {"mouth": (0.058, 0.004, 0.009, 0.006), "jaw": 0.003},
    "O Viseme": {"mouth": (0.03, 0.009, 0.019, 0.0), "jaw": 0.009},
    "U Viseme": {"mouth": (0.022, 0.005, 0.009, 0.0), "jaw": 0.004},
    "FF Viseme": {"mouth": (0.048, 0.001, 0.005, -0.001), "jaw": 0.002},
    "PP Viseme": {"mouth": (0.042, 0.0008, 0.0012, 0.0)},
    "DD Viseme": {"mouth": (0.05, 0.004, 0.012, 0.002), "jaw": 0.005},
    "CH Viseme": {"mouth": (0.036, 0.006, 0.012, 0.0), "jaw": 0.005},
    "RR Viseme": {"mouth": (0.054, 0.003, 0.006, 0.003), "jaw": 0.002},
}
SHAPE_NAMES = list(SHAPES)

LID_OPEN, LID_SHUT, LID_TOP = np.radians(36.0), np.radians(-10.0), np.radians(88.0)


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


class Face:
    """The head's layout for one build, and the parametric parts that the blend shapes reshape."""

    def __init__(self, build):
        self.build = build
        shape = rig.head_shape(build)
        self.centre = shape["centre"]
        self.radii = shape["radii"]
        self.hs = shape["scale"]
        self.eyes = shape["eyes"]
        self.eye_radius = shape["eye_radius"]
        self.mouth_z = self.centre[2] - 0.058 * self.hs
        self.brow_z = self.centre[2] + 0.045 * self.hs
        self.head_part = self._head()
        verts, faces, _ = self.head_part
        self.surface = BVHTree.FromPolygons(verts.tolist(), [list(f) for f in faces])

    def deform(self, p):
        """Narrows the lower head into a rounded chin and jaw."""
        p = np.array(p, float)
        c, r = self.centre, self.radii
        below = np.clip((c[2] - p[:, 2]) / r[2], 0.0, 1.0)
        p[:, 0] = c[0] + (p[:, 0] - c[0]) * (1.0 - 0.22 * below**2)
        p[:, 1] = c[1] + (p[:, 1] - c[1]) * (1.0 - 0.12 * below**2) - 0.012 * self.hs * below * (p[:, 1] < c[1])
        back = np.clip((p[:, 1] - c[1]) / r[1], 0.0, 1.0)
        p[:, 2] += 0.01 * self.hs * back * (p[:, 2] > c[2])
        return p

    def _head(self):
        verts, faces, rings = g.ellipsoid(self.centre, self.radii, segments=28, rings=18)
        return self.deform(verts), faces, rings

    def front(self, x, z, offset=0.0):
        """The point of the face in front at (x, z), moved out along the surface normal by offset."""
        hit, normal, _, _ = self.surface.ray_cast((x, -1.0, z), (0.0, 1.0, 0.0))
        if hit is None:
            return np.array([x, self.centre[1] - self.radii[1] * 0.5, z]), np.array([0.0, -1.0, 0.0])
        return np.array(hit) + np.array(normal) * offset, np.array(normal)

    # -- the parts that blend shapes move ---------------------------------------------------------

    def mouth(self, params=None, corner=None, shift=0.0):
        width, top, bottom, smile = params or MOUTH_REST
        corner = corner or {}
        rings_n, segs = 5, 24
        out = []
        for r in np.linspace(1.0 / rings_n, 1.0, rings_n):
            for a in np.linspace(0.0, 2.0 * np.pi, segs, endpoint=False):
                u = np.cos(a)
                x = r * width * 0.5 * u * self.hs
                lift = smile * u * u + corner.get("Left" if u > 0 else "Right", 0.0) * u * u
                h = (top if np.sin(a) > 0 else bottom) * np.sin(a) * r
                out.append((x + shift, self.mouth_z + (h + lift) * self.hs))
        out.append((shift, self.mouth_z + (smile * 0.0) * self.hs))
        verts = np.array([self.front(x, z, 0.0016 * self.hs)[0] for x, z in out])
        faces, face_rings = [], []
        for ri in range(rings_n - 1):
            for s in range(segs):
                a = ri * segs + s
                b = ri * segs + (s + 1) % segs
                faces.append((a, b, b + segs, a + segs))
                face_rings.append((ri, s))
        centre = len(out) - 1
        for s in range(segs):
            faces.append((centre, (s + 1) % segs, s))
            face_rings.append((-1, s))
        return verts, faces, face_rings

    def mouth_material(self, key, mats):
        ring, seg = key
        angle = 2.0 * np.pi * (seg + 0.5) / 24
        if ring == 3 and np.sin(angle) > 0.6:
            return mats["teeth"]
        return mats["mouth"]

    def lid(self, side, closed=0.0, lower=False):
        """An eyelid: a shell round the eye from its top down to an edge that closing lowers."""
        c = self.eyes[side]
        radius = self.eye_radius * 1.045
        rows, cols = 6, 12
        if lower:
            e_top, e_edge = np.radians(-40.0), np.radians(-88.0)
        else:
            e_top = LID_TOP
            e_edge = LID_OPEN + (LID_SHUT - LID_OPEN) * closed
        verts = []
        for i in range(rows + 1):
            e = e_top + (e_edge - e_top) * i / rows
            for k in range(cols + 1):
                phi = np.radians(-95.0 + 190.0 * k / cols)
                verts.append(c + radius * np.array([np.sin(phi) * np.cos(e), -np.cos(phi) * np.cos(e), np.sin(e)]))
        faces, face_rings = [], []
        for i in range(rows):
            for k in range(cols):
                a = i * (cols + 1) + k
                faces.append((a, a + 1, a + cols + 2, a + cols + 1) if not lower else (a, a + cols + 1, a + cols + 2, a + 1))
                face_rings.append(i)
        return np.array(verts), faces, face_rings

    def brow(self, side, raise_=0.0, tilt=0.0):
        x_sign = 1.0 if side == "Left" else -1.0
        centres = []
        n = 8
        for i in range(n):
            t = i / (n - 1)
            x = (0.013 + 0.047 * t) * self.hs
            arch = 0.007 * np.sin(np.pi * (0.3 + 0.7 * t)) * self.hs
            z = self.brow_z + arch + raise_ * self.hs + tilt * (1.0 - t) * self.hs - 0.003 * t * self.hs
            p, _ = self.front(x_sign * x, z, 0.0025 * self.hs)
            centres.append(p)
        thickness = np.array([0.0045, 0.0052, 0.0052, 0.0048, 0.0042, 0.0036, 0.003, 0.0024]) * self.hs
        radii = np.stack([np.full(n, 0.0022 * self.hs), thickness], axis=1)
        return g.tube(centres, radii, segments=6, reference=(0.0, -1.0, 0.0), caps=(1, 1))

    def skin_field(self, p, shape):
        """How the skin of the face moves for a shape: chin with the jaw, cheeks, nose."""
        p = np.asarray(p, float)
        d = np.zeros_like(p)
        frontness = smoothstep(0.0, 0.5 * self.radii[1], self.centre[1] - p[:, 1])
        jaw = shape.get("jaw", 0.0) * self.hs
        if jaw:
            chin = smoothstep(self.mouth_z - 0.004 * self.hs, self.mouth_z - 0.03 * self.hs, p[:, 2]) * frontness
            d[:, 2] -= jaw * chin
            d[:, 1] += 0.3 * jaw * chin
        for side, amount in shape.get("cheek", {}).items():
            x = (0.045 if side == "Left" else -0.045) * self.hs
            dist = np.linalg.norm((p[:, [0, 2]] - [x, self.mouth_z + 0.025 * self.hs]) / (0.028 * self.hs), axis=1)
            d[:, 2] += amount * self.hs * np.exp(-dist * dist) * frontness
        for side, (raise_, tilt) in shape.get("brow", {}).items():
            x = (0.036 if side == "Left" else -0.036) * self.hs
            dist = np.linalg.norm((p[:, [0, 2]] - [x, self.brow_z]) / (0.026 * self.hs), axis=1)
            d[:, 2] += 0.5 * (raise_ + 0.5 * tilt) * self.hs * np.exp(-dist * dist) * frontness
        return d

    def nose_field(self, p, shape):
        up, scrunch = shape.get("nose", (0.0, 0.0))
        d = np.zeros_like(p)
        d[:, 2] += up * self.hs
        d[:, 0] -= scrunch * (p[:, 0] - self.centre[0])
        return d


def head_meshes(face, palette, beard=None):
    """The Head mesh (skin, nose, ears, lids, mouth), the Brows and optionally a Beard, with their parts."""
    skin = g.material("Skin_" + palette["skin"], palette["skin"], roughness=0.6)
    lash = g.material("Lash", "#161B2B", roughness=0.6)
    mats = {
        "mouth": g.material("Mouth", "#5A2430", roughness=0.6, double_sided=True),
        "teeth": g.material("Teeth", "#FFFFFF", roughness=0.4, double_sided=True),
        "tongue": g.material("Tongue", "#C0505E", roughness=0.6, double_sided=True),
    }
    hair = g.material("Hair_" + palette["hair"], palette["hair"], roughness=0.8)
    head = g.Builder("Face")
    c, hs = face.centre, face.hs

    def head_weights(verts):
        out = []
        for p in verts:
            jaw = float(smoothstep(face.mouth_z - 0.004 * hs, face.mouth_z - 0.03 * hs, p[2]) * smoothstep(0.0, 0.4 * face.radii[1], c[1] - p[1]))
            neck = float(smoothstep(c[2] - 0.06 * hs, c[2] - 0.13 * hs, p[2]) * (1 - jaw))
            out.append({"Head": 1.0 - jaw - neck, "Jaw": jaw, "Neck": neck})
        return out

    layout = {}
    part = face.head_part
    layout["skin"] = head.add(part, skin, head_weights(part[0]))
    nose_centre, _ = face.front(0.0, c[2] - 0.02 * hs, -0.0035 * hs)
    nose = g.ellipsoid(nose_centre, (0.0105 * hs, 0.0115 * hs, 0.017 * hs), segments=12, rings=8, pole=(0, -0.45, 1))
    layout["nose"] = head.add(nose, skin, ["Head"])
    for side, x in rig.SIDES:
        ear = g.ellipsoid(c + np.array([x * face.radii[0] * 0.97, 0.008 * hs, -0.006 * hs]), (0.01 * hs, 0.022 * hs, 0.03 * hs),
                          segments=10, rings=6, pole=(0, 0, 1), reference=(1, 0, 0))
        head.add(ear, skin, ["Head"])
    for side, _ in rig.SIDES:
        layout["lid" + side] = head.add(face.lid(side), None, ["Head"], mat_by_ring=lambda ring: lash if ring == 5 else skin)
        head.add(face.lid(side, lower=True), skin, ["Head"])
    mouth = face.mouth()
    mouth_weights = [{"Head": 1.0 - (0.7 if p[2] < face.mouth_z else 0.0), "Jaw": 0.7 if p[2] < face.mouth_z else 0.0} for p in mouth[0]]
    layout["mouth"] = head.add(mouth, None, mouth_weights, mat_by_ring=lambda key: face.mouth_material(key, mats))

    brows = g.Builder("Brows")
    brow_layout = {}
    for side, _ in rig.SIDES:
        brow_layout[side] = brows.add(face.brow(side), hair, ["Head"])

    beard_builder = None
    if beard:
        beard_builder = g.Builder("Beard")
        verts, faces, rings = g.ellipsoid(c, face.radii * 1.045, segments=28, rings=16)
        verts = face.deform(verts)
        keep = (verts[:, 2] < face.mouth_z + 0.012 * hs) & (verts[:, 1] < c[1] + 0.03 * hs)
        faces = [f for f in faces if all(keep[i] for i in f)]
        part = (verts, faces, [0] * len(faces))
        beard_builder.add(part, g.material("Hair_" + beard, beard, roughness=0.85, double_sided=True), head_weights(verts))
    return head, layout, brows, brow_layout, beard_builder


def add_face_shapes(objects, face, head, layout, brows, brow_layout, beard, eyes, eye_layout):
    """Gives every face mesh the same blend shapes, so that one name moves them all."""
    base_eyes = eyes.positions()
    base_head = head.positions()
    base_brows = brows.positions()
    base_beard = beard.positions() if beard else None
    targets = {}
    for name, shape in SHAPES.items():
        p = base_head.copy()
        a, b = layout["skin"]
        p[a:b] += face.skin_field(base_head[a:b], shape)
        a, b = layout["nose"]
        p[a:b] += face.nose_field(base_head[a:b], shape)
        for side, _ in rig.SIDES:
            a, b = layout["lid" + side]
            closed = shape.get("lid", {}).get(side, 0.0)
            p[a:b] = face.lid(side, closed)[0]
        a, b = layout["mouth"]
        mouth_params = shape.get("mouth", MOUTH_REST)
        p[a:b] = face.mouth(mouth_params, shape.get("corner"), shape.get("shift", 0.0) * face.hs)[0]
        jaw = shape.get("jaw", 0.0)
        if jaw:
            # The open mouth goes down with the chin.
            lower = base_head[a:b, 2] < face.mouth_z
            p[a:b][lower, 2] -= 0.35 * jaw * face.hs
        targets.setdefault("Face", {})[name] = p
        q = base_brows.copy()
        for side, _ in rig.SIDES:
            a, b = brow_layout[side]
            raise_, tilt = shape.get("brow", {}).get(side, (0.0, 0.0))
            q[a:b] = face.brow(side, raise_, tilt)[0]
        targets.setdefault("Brows", {})[name] = q
        if beard:
            targets.setdefault("Beard", {})[name] = base_beard + face.skin_field(base_beard, shape)
        # A closing eye narrows behind its lid to a line, so that a shut eye reads as one.
        e = base_eyes.copy()
        for side, _ in rig.SIDES:
            a, b = eye_layout[side]
            closed = max(0.0, shape.get("lid", {}).get(side, 0.0))
            centre_z = face.eyes[side][2]
            e[a:b, 2] = centre_z + (base_eyes[a:b, 2] - centre_z) * (1.0 - 0.9 * closed)
        targets.setdefault("Eyes", {})[name] = e
    for obj in objects:
        if obj.name not in targets:
            continue
        obj.shape_key_add(name="Basis", from_mix=False)
        for name in SHAPE_NAMES:
            key = obj.shape_key_add(name=name, from_mix=False)
            key.data.foreach_set("co", targets[obj.name][name].astype(np.float32).ravel())
            key.value = 0.0


def eyes_mesh(face, palette):
    eyes = g.Builder("Eyes")
    white = g.material("EyeWhite", "#FFFFFF", roughness=0.35)
    iris = g.material("Iris_" + palette["eyes"], palette["eyes"], roughness=0.35)
    pupil = g.material("Pupil", "#161B2B", roughness=0.3)
    layout = {}
    for side, _ in rig.SIDES:
        part = g.ellipsoid(face.eyes[side], [face.eye_radius] * 3, segments=16, rings=14, pole=(0, -1, 0))
        layout[side] = eyes.add(part, None, [side + "Eye"], mat_by_ring=lambda r: pupil if r == 0 else iris if r <= 2 else white)
    return eyes, layout


# -- body and clothes ---------------------------------------------------------------------------


def torso_profile(build, inflate=0.0, z_from=0.9, z_to=1.47):
    s = build.height / 1.75
    w, hp, waist, chest = build.shoulders, build.hips, build.waist, build.chest
    table = [
        (0.90, 0.11 * hp, 0.08, 0.0),
        (0.95, 0.158 * hp, 0.1, 0.0),
        (1.01, 0.16 * hp, 0.1, 0.0),
        (1.09, 0.142 * waist, 0.092 * waist, -0.012 * (waist - 1.0) * 5),
        (1.17, 0.148 * waist, 0.098 * waist, -0.01 * (waist - 1.0) * 5 - 0.004),
        (1.25, 0.158 * chest, 0.104 * chest, -0.008),
        (1.33, 0.164 * w, 0.104 * chest, -0.004),
        (1.395, 0.158 * w, 0.094, 0.0),
        (1.44, 0.118 * w, 0.072, 0.004),
        (1.47, 0.062, 0.052, 0.006),
    ]
    zs = np.array([t[0] for t in table])
    fine = np.linspace(max(z_from, zs[0]), min(z_to, zs[-1]), 14)
    centres, radii = [], []
    for z in fine:
        rx = np.interp(z, zs, [t[1] for t in table]) + inflate
        ry = np.interp(z, zs, [t[2] for t in table]) + inflate
        dy = np.interp(z, zs, [t[3] for t in table])
        centres.append((0.0, dy, z * s))
        radii.append((rx, ry))
    return np.array(centres), np.array(radii)


def limb(points, radii_at, count):
    """Centres and radii along a polyline of joints, radii given at fractions of its length."""
    points = np.asarray(points, float)
    lengths = np.concatenate([[0.0], np.cumsum(np.linalg.norm(np.diff(points, axis=0), axis=1))])
    ts = np.linspace(0.0, 1.0, count)
    centres = np.stack([np.interp(ts * lengths[-1], lengths, points[:, k]) for k in range(3)], axis=1)
    fr = [r[0] for r in radii_at]
    rx = np.interp(ts, fr, [r[1] for r in radii_at])
    ry = np.interp(ts, fr, [r[2] if len(r) > 2 else r[1] for r in radii_at])
    return centres, np.stack([rx, ry], axis=1)


TORSO_BONES = ["Hips", "Spine", "Chest", "UpperChest", "LeftShoulder", "RightShoulder", "LeftUpperLeg", "RightUpperLeg"]


def arm_bones(side):
    return [side + b for b in ("Shoulder", "UpperArm", "LowerArm", "Hand")]


def leg_bones(side):
    return ["Hips", side + "UpperLeg", side + "LowerLeg", side + "Foot"]


def arm_path(j, side, x, inflate, to=1.0, start_inside=0.035):
    shoulder = j[side + "UpperArm"][0] + np.array([-x * start_inside, 0.0, -0.005])
    elbow, wrist = j[side + "LowerArm"]
    pts = np.array([shoulder, elbow, wrist])
    radii = [(0.0, 0.056 + inflate, 0.053 + inflate), (0.45, 0.048 + inflate), (0.55, 0.042 + inflate), (0.8, 0.037 + inflate),
             (1.0, 0.03 + inflate, 0.025 + inflate)]
    centres, r = limb(pts, radii, 14)
    n = max(2, int(round(14 * to)))
    return centres[:n], r[:n]


def leg_path(j, side, inflate, to=1.0, limbs=1.0):
    hip, knee = j[side + "UpperLeg"]
    ankle = j[side + "LowerLeg"][1]
    top = hip + np.array([0.0, 0.0, 0.03])
    pts = np.array([top, knee, ankle])
    radii = [(0.0, 0.088 * limbs + inflate, 0.09 * limbs + inflate), (0.3, 0.077 * limbs + inflate), (0.5, 0.058 * limbs + inflate),
             (0.68, 0.06 * limbs + inflate), (1.0, 0.04 + inflate)]
    centres, r = limb(pts, radii, 14)
    n = max(2, int(round(14 * to)))
    return centres[:n], r[:n]


def body_mesh(build, j, palette):
    skin = g.material("Skin_" + palette["skin"], palette["skin"], roughness=0.6)
    body = g.Builder("Body")
    centres, radii = torso_profile(build, z_to=1.44)
    body.add(g.tube(centres, radii, segments=22, caps=(2, 0)), skin, TORSO_BONES)
    neck_base, neck_top = j["Neck"]
    neck = g.tube([neck_base - [0, 0, 0.03], neck_top + [0, 0.004, 0.03]], [0.055, 0.05], segments=12, caps=(0, 0))
    body.add(neck, skin, ["UpperChest", "Neck", "Head"])
    for side, x in rig.SIDES:
        c, r = arm_path(j, side, x, 0.0)
        body.add(g.tube(c, r, segments=12, caps=(2, 1)), skin, arm_bones(side))
        c, r = leg_path(j, side, 0.0, limbs=build.limbs)
        body.add(g.tube(c, r, segments=14, caps=(1, 1)), skin, leg_bones(side))
        hand(body, j, side, x, skin)
    return body


def hand(body, j, side, x, skin):
    wrist, knuckle = j[side + "Hand"]
    palm_centre = wrist * 0.45 + knuckle * 0.55
    body.add(g.ellipsoid(palm_centre, (0.016, 0.04, 0.05), segments=12, rings=8, pole=(0, 0, 1)), skin, [side + "Hand"])
    for name, radius in (("Index", 0.0088), ("Middle", 0.0092)):
        pts = [j[side + name + "Proximal"][0] + [0, 0, 0.01]] + [j[side + name + p][1] for p in ("Proximal", "Intermediate", "Distal")]
        c, r = limb(pts, [(0.0, radius), (1.0, radius * 0.82)], 7)
        body.add(g.tube(c, r, segments=6, caps=(1, 2)), skin, [side + "Hand"] + [side + name + p for p in ("Proximal", "Intermediate", "Distal")])
    # Ring and little fingers curl with the middle finger.
    for dy, scale, radius in ((0.019, 0.95, 0.0086), (0.036, 0.78, 0.0076)):
        offset = np.array([0.0, dy, 0.006])
        bones = [side + "Middle" + p for p in ("Proximal", "Intermediate", "Distal")]
        base = j[bones[0]][0]
        pts = [base + offset + [0, 0, 0.01]] + [base + offset + (j[b][1] - base) * scale for b in bones]
        c, r = limb(pts, [(0.0, radius), (1.0, radius * 0.82)], 7)
        body.add(g.tube(c, r, segments=6, caps=(1, 2)), skin, [side + "Hand"] + bones)
    bones = [side + "Thumb" + p for p in ("Proximal", "Intermediate", "Distal")]
    pts = [j[bones[0]][0]] + [j[b][1] for b in bones]
    c, r = limb(pts, [(0.0, 0.012), (1.0, 0.0085)], 7)
    body.add(g.tube(c, r, segments=6, caps=(1, 2)), skin, [side + "Hand"] + bones)


def top_mesh(name, build, j, colour, sleeves=0.45, collar=None, inflate=0.011, trim=None, badge=False):
    """A shirt, polo, jumper or jacket: the torso and sleeves a little out from the skin."""
    cloth = g.material("Cloth_" + colour, colour, roughness=0.85)
    top = g.Builder(name)
    centres, radii = torso_profile(build, inflate, z_from=0.93, z_to=1.47)
    top.add(g.tube(centres, radii, segments=22, caps=(0, 0)), cloth, TORSO_BONES)
    for side, x in rig.SIDES:
        c, r = arm_path(j, side, x, inflate + 0.003, to=sleeves)
        mat_end = g.material("Cloth_" + (trim or colour), trim or colour, roughness=0.85)
        n = len(c)
        top.add(g.tube(c, r, segments=12, caps=(2, 0)), None, arm_bones(side), mat_by_ring=lambda ring, n=n: mat_end if ring >= n - 2 else cloth)
    s = build.height / 1.75
    collar_mat = g.material("Cloth_" + (collar or colour), collar or colour, roughness=0.85)
    neck_top = centres[-1]
    c = [neck_top + [0, 0, -0.012], neck_top + [0, 0.002, 0.022 if collar else 0.01]]
    r = radii[-1]
    top.add(g.tube(c, [(r[0] + 0.003, r[1] + 0.003), (0.064, 0.06) if collar else (0.06, 0.057)], segments=18, caps=(0, 0)),
            g.material("Collar_" + (collar or colour), collar or colour, roughness=0.85, double_sided=True), ["UpperChest", "Neck"])
    if badge:
        s = build.height / 1.75
        card = g.material("Badge", "#FFFFFF", roughness=0.5)
        strip = g.material("BadgeStrip", "#2447C6", roughness=0.5)
        top.add(g.box((0.075, -0.108 * build.chest - inflate - 0.004, 1.28 * s), (0.05, 0.004, 0.07)), card, ["Chest"])
        top.add(g.box((0.075, -0.108 * build.chest - inflate - 0.0065, 1.302 * s), (0.05, 0.002, 0.016)), strip, ["Chest"])
    return top


def vest_mesh(build, j, colour, stripe="#E9EEF8"):
    """A high-visibility vest with two reflective bands."""
    s = build.height / 1.75
    vest = g.Builder("Vest")
    cloth = g.material("Vest_" + colour, colour, roughness=0.75, double_sided=True)
    band = g.material("Reflective", stripe, roughness=0.35, double_sided=True)
    centres, radii = torso_profile(build, 0.024, z_from=0.97, z_to=1.43)
    zs = centres[:, 2] / s
    vest.add(g.tube(centres, radii, segments=22, caps=(0, 0)), None, TORSO_BONES,
             mat_by_ring=lambda ring: band if ring in (4, 8) else cloth)
    return vest


def trousers_mesh(build, j, colour, to=1.0, belt="#161B2B"):
    cloth = g.material("Cloth_" + colour, colour, roughness=0.85)
    belt_mat = g.material("Belt_" + belt, belt, roughness=0.6)
    trousers = g.Builder("Trousers")
    centres, radii = torso_profile(build, 0.014, z_from=0.9, z_to=1.07)
    trousers.add(g.tube(centres, radii, segments=22, caps=(2, 0)), None, TORSO_BONES,
                 mat_by_ring=lambda ring: belt_mat if ring >= 12 else cloth)
    for side, _ in rig.SIDES:
        c, r = leg_path(j, side, 0.012, to=to, limbs=build.limbs)
        if to >= 1.0:
            c[-1] = c[-1] + [0, 0, 0.015]
        trousers.add(g.tube(c, r, segments=14, caps=(0, 0)), cloth, leg_bones(side))
    return trousers


def shoes_mesh(name, j, colour, sole="#161B2B", boots=False):
    shoes = g.Builder(name)
    upper = g.material("Shoe_" + colour, colour, roughness=0.6)
    sole_mat = g.material("Sole_" + sole, sole, roughness=0.8)
    for side, _ in rig.SIDES:
        ankle = j[side + "LowerLeg"][1]
        centre = np.array([ankle[0], -0.045, 0.052])
        verts, faces, rings = g.ellipsoid(centre, (0.05, 0.125, 0.062 if boots else 0.055), segments=16, rings=10, pole=(0, 0, 1))
        verts[:, 2] = np.maximum(verts[:, 2], 0.0)
        verts[:, 2] = np.where(verts[:, 1] < centre[1] - 0.02, verts[:, 2] * 0.85, verts[:, 2])
        shoes.add((verts, faces, rings), None, [side + "LowerLeg", side + "Foot", side + "Toes"],
                  mat_by_ring=lambda r: sole_mat if r >= 8 else upper)
        if boots:
            shaft = g.tube([ankle + [0, 0.0, -0.04], ankle + [0, 0.0, 0.09]], [(0.05, 0.055), (0.048, 0.05)], segments=14, caps=(0, 0))
            shoes.add(shaft, upper, [side + "LowerLeg", side + "Foot"])
    return shoes


def hair_cap(face, inflate, theta_front, theta_side, theta_back, bumps=0.0, theta_min=0.0, rows=9, segments=28):
    """A shell over the skull down to a hairline that is higher in front than behind."""
    c, r = face.centre, face.radii * inflate
    verts = []
    tf, ts, tb = np.radians([theta_front, theta_side, theta_back])

    def span_of(phi):
        front = smoothstep(0.15, 0.75, np.cos(phi))
        back = smoothstep(0.15, 0.75, -np.cos(phi))
        return ts + (tf - ts) * front + (tb - ts) * back - np.radians(theta_min)

    for i in range(rows + 1):
        t = (i + (0 if theta_min else 0.5)) / (rows + (0 if theta_min else 0.5))
        for k in range(segments):
            phi = 2.0 * np.pi * k / segments
            front = smoothstep(0.15, 0.75, np.cos(phi))
            back = smoothstep(0.15, 0.75, -np.cos(phi))
            theta_max = ts + (tf - ts) * front + (tb - ts) * back
            theta = np.radians(theta_min) + (theta_max - np.radians(theta_min)) * t
            bump = 1.0 + bumps * np.sin(7 * phi + 3 * theta) * np.sin(5 * theta)
            d = np.array([np.sin(theta) * np.sin(phi), -np.sin(theta) * np.cos(phi), np.cos(theta)])
            verts.append(c + d * r * bump)
    verts = face.deform(np.array(verts))
    spans = [span_of(2.0 * np.pi * k / segments) for k in range(segments)]
    faces = []
    for i in range(rows):
        for k in range(segments):
            if theta_min and max(spans[k], spans[(k + 1) % segments]) < np.radians(3.0):
                continue
            a = i * segments + k
            b = i * segments + (k + 1) % segments
            faces.append((a, a + segments, b + segments, b))
    if not theta_min:
        top = len(verts)
        verts = np.vstack([verts, face.deform(np.array([c + [0, 0, r[2]]]))])
        for k in range(segments):
            faces.append((top, k, (k + 1) % segments))
    return verts, faces, [0] * len(faces)


def hair_mesh(face, style, colour):
    hair = g.Builder("Hair")
    mat = g.material("Hair_" + colour, colour, roughness=0.85, double_sided=True)
    c, hs = face.centre, face.hs
    if style == "short":
        hair.add(hair_cap(face, 1.08, 50, 86, 112, bumps=0.012), mat, ["Head"])
    elif style == "buzz":
        hair.add(hair_cap(face, 1.03, 52, 85, 108), mat, ["Head"])
    elif style == "curly":
        hair.add(hair_cap(face, 1.12, 55, 90, 110, bumps=0.035), mat, ["Head"])
    elif style == "ponytail":
        hair.add(hair_cap(face, 1.07, 50, 95, 110, bumps=0.012), mat, ["Head"])
        root = c + np.array([0, face.radii[1] * 1.02, 0.015 * hs])
        pts = [root, root + [0, 0.03, -0.04], root + [0, 0.035, -0.1], root + [0, 0.02, -0.16]]
        cc, rr = limb(pts, [(0.0, 0.024), (0.3, 0.028), (1.0, 0.008)], 9)
        hair.add(g.tube(cc, rr, segments=10, caps=(1, 1), reference=(1, 0, 0)), mat, ["Head"])
        hair.add(g.tube([root + [0, -0.006, 0], root + [0, 0.012, -0.006]], [0.027, 0.026], segments=10, caps=(0, 0)),
                 g.material("Scrunchie", "#C02B3A", roughness=0.7), ["Head"])
    elif style == "bun":
        hair.add(hair_cap(face, 1.065, 52, 98, 112, bumps=0.01), mat, ["Head"])
        hair.add(g.ellipsoid(c + np.array([0, face.radii[1] * 0.55, face.radii[2] * 0.95]), (0.042 * hs, 0.04 * hs, 0.036 * hs),
                             segments=14, rings=8), mat, ["Head"])
    elif style == "crown":
        hair.add(hair_cap(face, 1.05, 56, 96, 114, theta_min=55.0, rows=5), mat, ["Head"])
    return hair


def hard_hat(face, colour):
    hat = g.Builder("HardHat")
    shell = g.material("Hat_" + colour, colour, roughness=0.35)
    c, r = face.centre, face.radii
    top = c + np.array([0.0, 0.006, 0.058 * face.hs])
    hat.add(g.ellipsoid(top, r * np.array([1.14, 1.14, 0.98]), segments=28, rings=8, theta_range=(0.0, np.radians(90))), shell, ["Head"])
    ridge = g.tube([top + [0, -r[1] * 1.1, r[2] * 0.5], top + [0, -r[1] * 0.6, r[2] * 0.92], top + [0, 0.0, r[2] * 1.04],
                    top + [0, r[1] * 0.7, r[2] * 0.88]], [0.012, 0.013, 0.013, 0.01], segments=8, caps=(1, 1))
    hat.add(ridge, shell, ["Head"])
    ring = [top + r[0] * 1.2 * np.array([np.sin(a), -np.cos(a) * 1.08, 0.0]) for a in np.linspace(0, 2 * np.pi, 29)]
    brim = g.tube(ring, np.array([[0.016, 0.004]] * 29), segments=6, reference=(0, 0, 1), caps=(0, 0))
    hat.add(brim, shell, ["Head"])
    return hat


def cap(face, colour, visor_colour=None):
    hat = g.Builder("Cap")
    cloth = g.material("Cloth_" + colour, colour, roughness=0.8)
    visor_mat = g.material("Cloth_" + (visor_colour or colour), visor_colour or colour, roughness=0.8, double_sided=True)
    c, r = face.centre, face.radii
    top = c + np.array([0.0, 0.004, 0.048 * face.hs])
    crown = r * np.array([1.1, 1.1, 1.0])
    hat.add(g.ellipsoid(top, crown, segments=24, rings=7, theta_range=(0.0, np.radians(82))), cloth, ["Head"])
    rim_z = top[2] + crown[2] * np.cos(np.radians(82))
    ring = [np.array([top[0] + crown[0] * 1.01 * np.sin(a), top[1] - crown[1] * 1.01 * np.cos(a), rim_z + 0.004]) for a in np.linspace(0, 2 * np.pi, 25)]
    hat.add(g.tube(ring, [0.004] * 25, segments=6, caps=(0, 0)), cloth, ["Head"])
    # The visor: a flat half ellipse out in front of the rim, tipped a little down.
    rows, cols = 4, 12
    verts = []
    for i in range(rows + 1):
        reach = i / rows
        for k in range(cols + 1):
            a = np.pi * (k / cols - 0.5) * 0.92
            x = np.sin(a) * crown[0] * 0.98
            inner = -np.cos(a) * crown[1] * 0.98
            y = inner - reach * 0.075 * face.hs * np.cos(a) ** 0.6
            verts.append((top[0] + x, top[1] + y, rim_z - 0.22 * reach * 0.075 * face.hs))
    faces = []
    for i in range(rows):
        for k in range(cols):
            a = i * (cols + 1) + k
            faces.append((a, a + 1, a + cols + 2, a + cols + 1))
    hat.add((np.array(verts), faces, [0] * len(faces)), visor_mat, ["Head"])
    return hat


def glasses(face, colour):
    """Glasses in three meshes, as outfit code expects them: frame, temples and lenses."""
    frame = g.Builder("Glasses_Frame")
    temples = g.Builder("Glasses_Temples")
    lenses = g.Builder("Glasses_Lens")
    frame_mat = g.material("Frame_" + colour, colour, roughness=0.4)
    lens_mat = g.material("Lens", "#DCE6FF", roughness=0.1, alpha=0.18)
    hs = face.hs
    for side, x in rig.SIDES:
        eye = face.eyes[side]
        centre = eye + np.array([x * 0.004 * hs, -face.eye_radius - 0.01 * hs, -0.004 * hs])
        rx, rz = 0.024 * hs, 0.018 * hs
        ring = [centre + np.array([rx * np.cos(a), 0.0, rz * np.sin(a)]) for a in np.linspace(0, 2 * np.pi, 21)]
        frame.add(g.tube(ring, [0.0022 * hs] * 21, segments=6, reference=(0, -1, 0), caps=(0, 0)), frame_mat, ["Head"])
        lens = g.ellipsoid(centre, (rx, rz, 0.0015 * hs), segments=16, rings=4, pole=(0, -1, 0), reference=(1, 0, 0))
        lenses.add(lens, lens_mat, ["Head"])
        hinge = centre + np.array([x * rx, 0, 0.004 * hs])
        ear = face.centre + np.array([x * face.radii[0] * 1.02, 0.012 * hs, 0.0])
        temples.add(g.tube([hinge, hinge * 0.5 + ear * 0.5 + [x * 0.004, 0, 0.002], ear], [0.002 * hs] * 3, segments=6, caps=(1, 1)),
                    frame_mat, ["Head"])
    left = face.eyes["Left"] + np.array([0.004 * hs - 0.024 * hs, -face.eye_radius - 0.01 * hs, 0.004 * hs])
    right = face.eyes["Right"] + np.array([-0.004 * hs + 0.024 * hs, -face.eye_radius - 0.01 * hs, 0.004 * hs])
    mid = (left + right) / 2 + [0, -0.002, 0.004]
    frame.add(g.tube([left, mid, right], [0.002 * hs] * 3, segments=6, caps=(0, 0)), frame_mat, ["Head"])
    return [frame, temples, lenses]
