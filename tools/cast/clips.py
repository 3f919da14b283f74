"""The body clips, as poses sampled over time.

A pose gives each bone a rotation in degrees about the armature's axes, relative to its parent: X pitches
(positive bends an upright bone forwards and swings a hanging one backwards), Y rolls (positive lowers the
character's left side; it moves a hanging left arm inwards), Z yaws (positive turns to the character's left).
"Hips" may also move, in metres. Locomotion stays in place: the mover carries the character at the speed given.
"""

import bpy
import numpy as np
from mathutils import Euler, Matrix, Quaternion, Vector

FPS = 30

# name: (seconds, loops, metres per second the feet match, turn in degrees per second)
CLIPS = {
    "Idle": (4.0, True, 0.0, 0.0),
    "Walk_Slow": (1.3, True, 0.8, 0.0),
    "Walk": (1.05, True, 1.4, 0.0),
    "Run": (0.7, True, 3.2, 0.0),
    "Turn_Left": (1.2, True, 0.0, 90.0),
    "Turn_Right": (1.2, True, 0.0, -90.0),
    "Talk_1": (4.0, True, 0.0, 0.0),
    "Talk_2": (4.0, True, 0.0, 0.0),
    "Listen": (4.0, True, 0.0, 0.0),
    "Nod": (1.6, False, 0.0, 0.0),
    "Shake": (1.6, False, 0.0, 0.0),
    "Point": (2.6, False, 0.0, 0.0),
    "Sit": (4.0, True, 0.0, 0.0),
    "Pick_Up": (2.8, False, 0.0, 0.0),
}

TAU = 2.0 * np.pi


def ease(x):
    x = np.clip(x, 0.0, 1.0)
    return x * x * (3 - 2 * x)


def envelope(u, rise, fall):
    """0 to 1 over the first `rise` of the clip, held, and back to 0 over the last `fall`."""
    return min(ease(u / rise), ease((1.0 - u) / fall))


def add(pose, bone, x=0.0, y=0.0, z=0.0):
    rx, ry, rz = pose.get(bone, (0.0, 0.0, 0.0))
    pose[bone] = (rx + x, ry + y, rz + z)


def mirror(side):
    """Y and Z rotations flip sign from left to right."""
    return 1.0 if side == "Left" else -1.0


def relaxed_arms(pose, out=4.0, forward=3.0, elbow=12.0, curl=14.0):
    for side in ("Left", "Right"):
        m = mirror(side)
        add(pose, side + "UpperArm", -forward, -m * out, 0.0)
        add(pose, side + "LowerArm", -elbow, 0.0, m * 4.0)
        fingers(pose, side, curl)


def fingers(pose, side, curl, index=None, thumb=None):
    m = mirror(side)
    index = curl if index is None else index
    for name, amount in (("Index", index), ("Middle", curl)):
        for part, share in (("Proximal", 1.0), ("Intermediate", 1.2), ("Distal", 0.8)):
            add(pose, side + name + part, 0.0, m * amount * share, 0.0)
    t = curl * 0.6 if thumb is None else thumb
    for part in ("Proximal", "Intermediate", "Distal"):
        add(pose, side + "Thumb" + part, 0.0, m * t * 0.5, 0.0)


def breathing(pose, u, count=2):
    b = np.sin(TAU * count * u)
    add(pose, "Spine", 0.6 * b)
    add(pose, "Chest", -0.8 * b)
    add(pose, "UpperChest", -0.6 * b)
    add(pose, "Neck", 0.5 * b)
    for side in ("Left", "Right"):
        add(pose, side + "Shoulder", 0.0, mirror(side) * 0.8 * b, 0.0)


def idle(u, rig):
    pose, hips = {}, [0.0, 0.0, 0.0]
    sway = np.sin(TAU * u)
    breathing(pose, u)
    relaxed_arms(pose)
    add(pose, "Hips", 0.0, 1.2 * sway, 1.5 * sway)
    hips[0] = 0.01 * sway
    add(pose, "Spine", 0.0, -1.0 * sway, -1.0 * sway)
    add(pose, "Head", 1.5 * np.sin(TAU * u + 1.0), 1.0 * sway, 4.0 * np.sin(TAU * u + 0.6))
    for side in ("Left", "Right"):
        add(pose, side + "UpperLeg", 0.0, -mirror(side) * 1.2 * sway)
    return pose, hips


def locomotion(u, rig, speed, period, run=False):
    pose, hips = {}, [0.0, 0.0, 0.0]
    p = TAU * u
    leg = rig["leg_length"]
    reach = min(0.95, speed * period / (4.0 * leg))
    amplitude = np.degrees(np.arcsin(reach))
    knee_swing = 68.0 if run else 38.0 + 10.0 * speed
    for side, phase in (("Left", 0.0), ("Right", np.pi)):
        q = p + phase
        thigh = -amplitude * np.sin(q)
        swing = max(0.0, np.cos(q))
        knee = (12.0 if run else 4.0) + knee_swing * swing**1.5
        if run:
            knee += 25.0 * max(0.0, -np.sin(q))
        push = 14.0 * max(0.0, np.sin(-q)) * max(0.0, -np.cos(q))
        add(pose, side + "UpperLeg", thigh - (10.0 * swing if run else 0.0))
        add(pose, side + "LowerLeg", knee)
        add(pose, side + "Foot", -(thigh + knee) * 0.85 + push)
        arm_amount = (0.9 if run else 0.55) * amplitude
        add(pose, side + "UpperArm", -arm_amount * np.sin(q + np.pi), -mirror(side) * (8.0 if run else 5.0), 0.0)
        add(pose, side + "LowerArm", -(75.0 if run else 14.0) - 10.0 * max(0.0, np.sin(q)), 0.0, mirror(side) * 6.0)
        fingers(pose, side, 40.0 if run else 16.0)
    stance_drop = leg * (1.0 - np.cos(np.radians(amplitude * np.sin(p)))) * 0.55
    hips[2] = (0.018 * np.cos(2 * p) - 0.03) if run else -stance_drop - 0.006
    add(pose, "Hips", 0.0, 2.0 * np.sin(p), 5.0 * np.sin(p))
    add(pose, "Spine", (10.0 if run else 2.5), -1.0 * np.sin(p), -3.0 * np.sin(p))
    add(pose, "Chest", 0.0, 0.0, -4.0 * np.sin(p))
    add(pose, "Neck", -(7.0 if run else 2.0))
    add(pose, "Head", -1.0 * np.cos(2 * p), 0.0, 1.5 * np.sin(p))
    return pose, hips


def turn(u, rig, direction):
    pose, hips = {}, [0.0, 0.0, 0.0]
    p = TAU * u
    relaxed_arms(pose, out=6.0)
    for side, phase in (("Left", 0.0), ("Right", np.pi)):
        lift = max(0.0, np.sin(p + phase))
        add(pose, side + "UpperLeg", -16.0 * lift, 0.0, direction * 8.0 * lift)
        add(pose, side + "LowerLeg", 32.0 * lift)
        add(pose, side + "Foot", -12.0 * lift)
    hips[2] = -0.01 - 0.006 * abs(np.sin(p))
    add(pose, "Hips", 0.0, 0.0, direction * 6.0)
    add(pose, "Chest", 0.0, 0.0, direction * 5.0)
    add(pose, "Head", 0.0, 0.0, direction * 12.0)
    return pose, hips


def talk(u, rig, variant):
    pose, hips = {}, [0.0, 0.0, 0.0]
    breathing(pose, u)
    relaxed_arms(pose)
    p = TAU * u
    if variant == 1:
        beat = np.sin(2 * p) * 0.5 + 0.5
        add(pose, "RightUpperArm", -18.0 - 8.0 * np.sin(p), 10.0, 0.0)
        add(pose, "RightLowerArm", -62.0 + 18.0 * np.sin(2 * p), 0.0, -25.0)
        add(pose, "RightHand", 10.0 * beat, 0.0, -10.0)
        fingers(pose, "Right", -8.0)
        add(pose, "Head", 3.0 * np.sin(2 * p + 0.5), 0.0, 3.0 * np.sin(p))
        add(pose, "Chest", 0.0, 0.0, -3.0 * np.sin(p))
    else:
        open_ = ease(np.sin(p) * 0.5 + 0.5)
        for side in ("Left", "Right"):
            m = mirror(side)
            add(pose, side + "UpperArm", -16.0 - 6.0 * open_, -m * 8.0 * open_, 0.0)
            add(pose, side + "LowerArm", -55.0 - 12.0 * np.sin(2 * p + 0.7), 0.0, m * (20.0 + 20.0 * open_))
            add(pose, side + "Hand", -10.0 * open_, 0.0, 0.0)
            fingers(pose, side, -10.0)
        add(pose, "UpperChest", -1.5 * open_)
        for side in ("Left", "Right"):
            add(pose, side + "Shoulder", 0.0, mirror(side) * -3.0 * open_, 0.0)
        add(pose, "Head", 2.0 * np.sin(2 * p), 3.0 * np.sin(p), 0.0)
    return pose, hips


def listen(u, rig):
    pose, hips = {}, [0.0, 0.0, 0.0]
    breathing(pose, u)
    p = TAU * u
    for side in ("Left", "Right"):
        m = mirror(side)
        add(pose, side + "UpperArm", -12.0, -m * 4.0, 0.0)
        add(pose, side + "LowerArm", -68.0, 0.0, -m * 40.0)
        fingers(pose, side, 28.0)
    add(pose, "Hips", 0.0, 3.0, 2.0)
    hips[0] = 0.022
    add(pose, "LeftUpperLeg", 0.0, -3.0)
    add(pose, "RightUpperLeg", -4.0, -3.0)
    add(pose, "RightLowerLeg", 8.0)
    add(pose, "Spine", 0.0, -3.0)
    nod = max(0.0, np.sin(2 * p)) ** 2
    add(pose, "Head", 4.0 * nod, 6.0, 3.0 * np.sin(p))
    return pose, hips


def nod(u, rig):
    pose, hips = idle(u * 0.4, rig)
    add(pose, "Head", 11.0 * np.sin(TAU * u) ** 2)
    add(pose, "Neck", 4.0 * np.sin(TAU * u) ** 2)
    return pose, hips


def shake(u, rig):
    pose, hips = idle(u * 0.4, rig)
    amount = 16.0 * np.sin(np.pi * u) * np.sin(TAU * 2 * u)
    add(pose, "Head", 0.0, 0.0, amount)
    add(pose, "Neck", 0.0, 0.0, amount * 0.3)
    return pose, hips


def point(u, rig):
    pose, hips = idle(u * 0.5, rig)
    e = envelope(u, 0.2, 0.22)
    add(pose, "RightUpperArm", -78.0 * e, 8.0 * e, -6.0 * e)
    add(pose, "RightLowerArm", 4.0 * e, 0.0, 0.0)
    add(pose, "RightHand", 0.0, 0.0, 0.0)
    fingers(pose, "Right", 62.0 * e, index=-14.0 * e, thumb=50.0 * e)
    add(pose, "RightShoulder", 0.0, 0.0, -4.0 * e)
    add(pose, "Chest", 0.0, 0.0, 6.0 * e)
    add(pose, "Head", 0.0, 0.0, -6.0 * e)
    return pose, hips


def sit(u, rig):
    pose, hips = {}, [0.0, 0.0, 0.0]
    breathing(pose, u)
    drop = rig["hip_height"] - 0.52
    hips[2] = -drop
    hips[1] = 0.06
    for side in ("Left", "Right"):
        m = mirror(side)
        add(pose, side + "UpperLeg", -86.0, 0.0, m * 5.0)
        add(pose, side + "LowerLeg", 84.0)
        add(pose, side + "Foot", 2.0)
        add(pose, side + "UpperArm", -22.0, -m * 2.0, 0.0)
        add(pose, side + "LowerArm", -58.0, 0.0, -m * 10.0)
        fingers(pose, side, 22.0)
    add(pose, "Spine", -4.0)
    add(pose, "Head", 2.0 + 2.0 * np.sin(TAU * u), 0.0, 5.0 * np.sin(TAU * u + 0.8))
    return pose, hips


def pick_up(u, rig):
    pose, hips = {}, [0.0, 0.0, 0.0]
    down = envelope(u, 0.32, 0.38)
    carry = ease((u - 0.45) / 0.2)
    hips[2] = -0.3 * down
    hips[1] = 0.08 * down
    for side in ("Left", "Right"):
        m = mirror(side)
        add(pose, side + "UpperLeg", -72.0 * down, 0.0, m * 6.0 * down)
        add(pose, side + "LowerLeg", 100.0 * down)
        add(pose, side + "Foot", -30.0 * down)
        add(pose, side + "UpperArm", -40.0 * down - 20.0 * carry * (1 - down), -m * 10.0, 0.0)
        add(pose, side + "LowerArm", -20.0 * down - 60.0 * carry * (1 - down) - 8.0, 0.0, -m * 25.0 * max(down, carry))
        fingers(pose, side, 10.0 + 40.0 * carry)
    add(pose, "Spine", 26.0 * down)
    add(pose, "Chest", 14.0 * down)
    add(pose, "Neck", -18.0 * down)
    add(pose, "Head", -6.0 * down)
    return pose, hips


def clip_pose(name, u, rig):
    seconds = CLIPS[name][0]
    if name == "Idle":
        return idle(u, rig)
    if name in ("Walk_Slow", "Walk", "Run"):
        return locomotion(u, rig, CLIPS[name][2], seconds, run=name == "Run")
    if name == "Turn_Left":
        return turn(u, rig, 1.0)
    if name == "Turn_Right":
        return turn(u, rig, -1.0)
    if name == "Talk_1":
        return talk(u, rig, 1)
    if name == "Talk_2":
        return talk(u, rig, 2)
    if name == "Listen":
        return listen(u, rig)
    if name == "Nod":
        return nod(u, rig)
    if name == "Shake":
        return shake(u, rig)
    if name == "Point":
        return point(u, rig)
    if name == "Sit":
        return sit(u, rig)
    if name == "Pick_Up":
        return pick_up(u, rig)
    raise KeyError(name)


def make_actions(arm, rig, names=None):
    """Samples every clip into an action of the armature, each on an NLA track of its name."""
    rest = {b.name: b.matrix_local.to_3x3() for b in arm.data.bones}
    arm.animation_data_create()
    for name in names or CLIPS:
        seconds, loops, _, _ = CLIPS[name]
        frames = int(round(seconds * FPS))
        action = bpy.data.actions.new(name)
        samples = {}
        for f in range(frames + 1):
            u = (f / frames) % 1.0 if loops else f / frames
            pose, hips = clip_pose(name, u, rig)
            for bone, (x, y, z) in pose.items():
                world = Euler((np.radians(x), np.radians(y), np.radians(z)), "XYZ").to_quaternion()
                r = rest[bone]
                local = (r.inverted() @ world.to_matrix() @ r).to_quaternion()
                previous = samples.get(bone, [None])[-1] if bone in samples else None
                if previous is not None and previous.dot(local) < 0:
                    local.negate()
                samples.setdefault(bone, []).append(local)
            offset = rest["Hips"].inverted() @ Vector(hips)
            samples.setdefault("Hips@location", []).append(offset)
        for key, values in samples.items():
            bone = key.split("@")[0]
            path = 'pose.bones["%s"].%s' % (bone, "location" if key.endswith("@location") else "rotation_quaternion")
            for index in range(3 if key.endswith("@location") else 4):
                curve = action.fcurves.new(path, index=index, action_group=bone)
                curve.keyframe_points.add(len(values))
                co = np.zeros(2 * len(values), dtype=np.float32)
                co[0::2] = np.arange(len(values))
                co[1::2] = [v[index] for v in values]
                curve.keyframe_points.foreach_set("co", co)
                for point in curve.keyframe_points:
                    point.interpolation = "LINEAR"
                curve.update()
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 0, action)
        strip.name = name
        track.mute = False
    arm.animation_data.action = None
