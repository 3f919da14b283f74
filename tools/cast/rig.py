"""The humanoid skeleton every character shares, in proportion to its build, and skin weights from it."""

import bpy
import numpy as np

SIDES = (("Left", 1.0), ("Right", -1.0))

BONES = [
    "Hips", "Spine", "Chest", "UpperChest", "Neck", "Head", "Jaw", "LeftEye", "RightEye",
] + [
    side + bone
    for side, _ in SIDES
    for bone in (
        "Shoulder", "UpperArm", "LowerArm", "Hand",
        "ThumbProximal", "ThumbIntermediate", "ThumbDistal",
        "IndexProximal", "IndexIntermediate", "IndexDistal",
        "MiddleProximal", "MiddleIntermediate", "MiddleDistal",
        "UpperLeg", "LowerLeg", "Foot", "Toes",
    )
]

PARENTS = {
    "Spine": "Hips", "Chest": "Spine", "UpperChest": "Chest", "Neck": "UpperChest", "Head": "Neck",
    "Jaw": "Head", "LeftEye": "Head", "RightEye": "Head",
}
for _side, _ in SIDES:
    PARENTS.update({
        _side + "Shoulder": "UpperChest", _side + "UpperArm": _side + "Shoulder",
        _side + "LowerArm": _side + "UpperArm", _side + "Hand": _side + "LowerArm",
        _side + "ThumbProximal": _side + "Hand", _side + "ThumbIntermediate": _side + "ThumbProximal",
        _side + "ThumbDistal": _side + "ThumbIntermediate",
        _side + "IndexProximal": _side + "Hand", _side + "IndexIntermediate": _side + "IndexProximal",
        _side + "IndexDistal": _side + "IndexIntermediate",
        _side + "MiddleProximal": _side + "Hand", _side + "MiddleIntermediate": _side + "MiddleProximal",
        _side + "MiddleDistal": _side + "MiddleIntermediate",
        _side + "UpperLeg": "Hips", _side + "LowerLeg": _side + "UpperLeg",
        _side + "Foot": _side + "LowerLeg", _side + "Toes": _side + "Foot",
    })


class Build:
    """A body's proportions: height, width of shoulders and hips, girth of the waist, size of the head."""

    def __init__(self, height=1.75, shoulders=1.0, hips=1.0, waist=1.0, head=1.0, chest=1.0, limbs=1.0):
        self.height = height
        self.shoulders = shoulders
        self.hips = hips
        self.waist = waist
        self.head = head
        self.chest = chest
        self.limbs = limbs


HEAD_RADII = np.array([0.094, 0.1, 0.116])


def head_shape(build):
    """Where the head and its eyes are: centre, radii, scale, eye centres and eye radius."""
    s = build.height / 1.75
    hs = build.head * s * 1.1
    centre = np.array([0.0, 0.0, 1.52 * s + 0.118 * hs])
    radii = HEAD_RADII * hs
    eye_radius = 0.0205 * hs
    eyes = {}
    for side, x in SIDES:
        ex, ez = 0.036 * hs, 0.012 * hs
        surface = -radii[1] * np.sqrt(max(0.0, 1.0 - (ex / radii[0]) ** 2 - (ez / radii[2]) ** 2))
        eyes[side] = centre + np.array([x * ex, surface + 0.9 * eye_radius, ez])
    return {"centre": centre, "radii": radii, "scale": hs, "eyes": eyes, "eye_radius": eye_radius}


def joints(build):
    """Bone heads and tails (Blender coordinates) for a build."""
    s = build.height / 1.75
    w = build.shoulders
    hp = build.hips
    j = {}
    v = lambda x, y, z: np.array([x, y, z * s])
    j["Hips"] = (v(0, 0.0, 0.98), v(0, 0.0, 1.06))
    j["Spine"] = (v(0, 0.0, 1.06), v(0, 0.0, 1.18))
    j["Chest"] = (v(0, 0.0, 1.18), v(0, 0.0, 1.31))
    j["UpperChest"] = (v(0, 0.0, 1.31), v(0, 0.0, 1.44))
    j["Neck"] = (v(0, 0.005, 1.44), v(0, 0.0, 1.53))
    head_top = 1.53 + 0.27 * build.head
    j["Head"] = (v(0, 0.0, 1.53), v(0, 0.0, head_top))
    head = head_shape(build)
    centre, hs = head["centre"], head["scale"]
    j["Jaw"] = (centre + np.array([0, 0.0, -0.03 * hs]), centre + np.array([0, -0.075 * hs, -0.085 * hs]))
    for side, x in SIDES:
        eye = head["eyes"][side]
        j[side + "Eye"] = (eye, eye + np.array([0, -0.02, 0]))
        sx = 0.17 * w
        j[side + "Shoulder"] = (v(x * 0.03, 0.0, 1.415), v(x * sx, 0.01, 1.42))
        elbow = v(x * (sx + 0.045), 0.025, 1.135)
        wrist = v(x * (sx + 0.075), -0.005, 0.875)
        j[side + "UpperArm"] = (j[side + "Shoulder"][1], elbow)
        j[side + "LowerArm"] = (elbow, wrist)
        palm_end = wrist + np.array([x * 0.005, -0.005, -0.085 * s])
        j[side + "Hand"] = (wrist, palm_end)
        # Fingers hang from the knuckles with the palm towards the thigh; the thumb points forwards.
        for name, dy, lengths in (("Index", -0.024, (0.042, 0.026, 0.022)), ("Middle", -0.002, (0.046, 0.028, 0.023))):
            start = wrist + np.array([x * 0.004, dy, -0.085 * s])
            for part, length in zip(("Proximal", "Intermediate", "Distal"), lengths):
                end = start + np.array([x * -0.002, -0.002, -length * s])
                j[side + name + part] = (start, end)
                start = end
        thumb = wrist + np.array([x * -0.008, -0.022, -0.022 * s])
        for part, step in (("Proximal", (-0.006, -0.022, -0.026)), ("Intermediate", (-0.004, -0.016, -0.02)), ("Distal", (-0.002, -0.012, -0.016))):
            end = thumb + np.array([x * step[0], step[1], step[2] * s])
            j[side + "Thumb" + part] = (thumb, end)
            thumb = end
        hip = v(x * 0.092 * hp, 0.0, 0.955)
        knee = v(x * 0.098 * hp, -0.008, 0.52)
        ankle = v(x * 0.1 * hp, 0.02, 0.085)
        j[side + "UpperLeg"] = (hip, knee)
        j[side + "LowerLeg"] = (knee, ankle)
        ball = np.array([ankle[0], -0.105, 0.03])
        j[side + "Foot"] = (ankle, ball)
        j[side + "Toes"] = (ball, ball + np.array([0, -0.065, 0]))
    return j


def make_armature(name, build):
    """An armature object with the humanoid bones, rolls left at zero."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    positions = joints(build)
    for bone in BONES:
        eb = data.edit_bones.new(bone)
        eb.head, eb.tail = positions[bone]
        eb.roll = 0.0
    for bone, parent in PARENTS.items():
        data.edit_bones[bone].parent = data.edit_bones[parent]
        data.edit_bones[bone].use_connect = False
    bpy.ops.object.mode_set(mode="OBJECT")
    return arm, positions


def _segment_distances(points, segments):
    a = np.array([s[0] for s in segments])
    b = np.array([s[1] for s in segments])
    ab = b - a
    ap = points[:, None, :] - a[None, :, :]
    t = np.clip(np.einsum("nkj,kj->nk", ap, ab) / np.maximum(np.einsum("kj,kj->k", ab, ab), 1e-9), 0.0, 1.0)
    closest = a[None] + t[..., None] * ab[None]
    return np.linalg.norm(points[:, None, :] - closest, axis=2)


def skin(obj, builder, positions, arm, power=5.0, keep=3):
    """Weights each vertex over the bones its part allows, by distance to those bones."""
    verts = builder.positions()
    groups = {}

    def group(bone):
        if bone not in groups:
            groups[bone] = obj.vertex_groups.new(name=bone)
        return groups[bone]

    by_set = {}
    for i, bones in enumerate(builder.bone_sets):
        if isinstance(bones, dict):
            for bone, weight in bones.items():
                if weight > 1e-4:
                    group(bone).add([i], float(weight), "REPLACE")
        else:
            by_set.setdefault(tuple(bones), []).append(i)
    for bones, indices in by_set.items():
        indices = np.array(indices)
        if len(bones) == 1:
            group(bones[0]).add(indices.tolist(), 1.0, "REPLACE")
            continue
        d = _segment_distances(verts[indices], [positions[b] for b in bones])
        w = 1.0 / np.power(d + 0.004, power)
        order = np.argsort(-w, axis=1)[:, :keep]
        for row, vi in enumerate(indices):
            chosen = order[row]
            total = w[row, chosen].sum()
            for k in chosen:
                weight = w[row, k] / total
                if weight > 0.02:
                    group(bones[k]).add([int(vi)], float(weight), "REPLACE")
    modifier = obj.modifiers.new("Armature", "ARMATURE")
    modifier.object = arm
    obj.parent = arm
