"""Builds the cast and the warehouse set as glTF binaries.

    blender -b -t 4 --python tools/cast/build.py -- [--only Name ...] [--no-set] [--no-cast]
                                                   [--out resources/Models] [--previews /tmp/cast-previews]
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bpy  # noqa: E402
import numpy as np  # noqa: E402

import clips  # noqa: E402
import covers  # noqa: E402
import geometry as g  # noqa: E402
import glb  # noqa: E402
import people  # noqa: E402
import rig  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Colours of the module's look: ink, navy, primary blue, tint, star yellow, orange, green, red, and skin tones.
INK, NAVY, BLUE, TINT, YELLOW, ORANGE, GREEN, RED = "#161B2B", "#1B2F7E", "#2447C6", "#DCE6FF", "#F2A900", "#F0762B", "#12794A", "#C02B3A"
SLATE, GREY, WHITE = "#566078", "#CBD1E0", "#FFFFFF"

CAST = {
    "Picker": {
        "build": rig.Build(height=1.66, shoulders=0.9, hips=1.04, waist=0.92, chest=0.98, head=0.98, limbs=0.95),
        "palette": {"skin": "#E5AC82", "hair": "#5A3420", "eyes": "#5A3420"},
        "hair": "ponytail",
        "tops": [("Top_TShirt", NAVY, 0.45, None), ("Top_Polo", GREEN, 0.4, WHITE)],
        "vest": YELLOW,
        "trousers": SLATE,
        "shoes": [("Shoes_Boots", "#3A2A22", True), ("Shoes_Trainers", WHITE, False)],
        "glasses": (INK, False),
    },
    "NewColleague": {
        "build": rig.Build(height=1.8, shoulders=1.0, hips=0.96, waist=0.92, chest=0.96, head=1.0, limbs=0.95),
        "palette": {"skin": "#7A4A2C", "hair": INK, "eyes": "#3A2318"},
        "hair": "curly",
        "tops": [("Top_TShirt", GREEN, 0.45, None), ("Top_Jumper", NAVY, 1.0, None)],
        "vest": ORANGE,
        "trousers": "#3B4560",
        "shoes": [("Shoes_Trainers", WHITE, False), ("Shoes_Boots", "#3A2A22", True)],
        "glasses": (INK, False),
    },
    "Foreman": {
        "build": rig.Build(height=1.8, shoulders=1.1, hips=1.08, waist=1.22, chest=1.1, head=1.02, limbs=1.08),
        "palette": {"skin": "#F3C6A5", "hair": "#A7ADBA", "eyes": "#2447C6"},
        "hair": "short",
        "hat": ("HardHat", WHITE),
        "tops": [("Top_Shirt", "#8FA9F5", 1.0, None), ("Top_TShirt", NAVY, 0.45, None)],
        "vest": YELLOW,
        "trousers": NAVY,
        "shoes": [("Shoes_Boots", "#3A2A22", True)],
        "glasses": (INK, False),
    },
    "Driver": {
        "build": rig.Build(height=1.72, shoulders=1.08, hips=1.04, waist=1.1, chest=1.06, head=1.0, limbs=1.06),
        "palette": {"skin": "#C98B5E", "hair": INK, "eyes": "#3A2318"},
        "hair": "buzz",
        "hat": ("Cap", BLUE),
        "tops": [("Top_Polo", TINT, 0.4, BLUE), ("Top_Jumper", SLATE, 1.0, None)],
        "vest": ORANGE,
        "trousers": "#12205A",
        "shoes": [("Shoes_Boots", INK, True)],
        "glasses": (INK, False),
    },
    "Visitor": {
        "build": rig.Build(height=1.68, shoulders=0.9, hips=1.02, waist=0.9, chest=0.98, head=0.98, limbs=0.92),
        "palette": {"skin": "#8A5636", "hair": INK, "eyes": "#3A2318"},
        "hair": "bun",
        "tops": [("Top_Blazer", BLUE, 1.0, None, True), ("Top_Shirt", WHITE, 1.0, None)],
        "trousers": INK,
        "shoes": [("Shoes_Smart", INK, False)],
        "glasses": ("#8A5A00", True),
    },
    "Clerk": {
        "build": rig.Build(height=1.7, shoulders=0.98, hips=1.0, waist=1.05, chest=1.0, head=1.02, limbs=1.0),
        "palette": {"skin": "#EDB998", "hair": "#9A6532", "eyes": "#12794A"},
        "hair": "crown",
        "tops": [("Top_Jumper", RED, 1.0, None), ("Top_Shirt", TINT, 1.0, None)],
        "trousers": "#D9A05B",
        "shoes": [("Shoes_Smart", "#5A3420", False), ("Shoes_Trainers", WHITE, False)],
        "glasses": (INK, True),
    },
}

# Camera places in front of each character, for dialogs: name, height above the eyes, distance, side.
CAMERA_ANGLES = [("DefaultDialog", 0.02, 1.2, 0.0), ("CloseUp", 0.0, 0.62, 0.05), ("Medium", -0.1, 1.6, 0.25), ("Wide", -0.35, 2.8, 0.6)]


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    g.reset_materials()
    scene = bpy.context.scene
    scene.render.fps = clips.FPS
    scene.unit_settings.system = "METRIC"


def finish(obj):
    """Faces pointing outwards, as the renderer culls back faces."""
    import bmesh

    mesh = obj.data
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    mesh.update()


def build_character(name, design):
    clear_scene()
    build = design["build"]
    arm, joints = rig.make_armature("Armature", build)
    face = people.Face(build)
    palette = design["palette"]

    parts = []  # (builder, shown)
    head, layout, brows, brow_layout, beard = people.head_meshes(face, palette, design.get("beard"))
    body = people.body_mesh(build, joints, palette)
    eyes, eye_layout = people.eyes_mesh(face, palette)
    parts += [(body, True), (head, True), (eyes, True), (brows, True)]
    if beard:
        parts.append((beard, True))
    parts.append((people.hair_mesh(face, design["hair"], palette["hair"]), True))
    if "hat" in design:
        kind, colour = design["hat"]
        parts.append((people.hard_hat(face, colour) if kind == "HardHat" else people.cap(face, colour, people_visor(colour)), True))
    for i, top in enumerate(design["tops"]):
        top_name, colour, sleeves, trim = top[:4]
        badge = len(top) > 4 and top[4]
        collar = trim if top_name == "Top_Polo" else (colour if top_name in ("Top_Shirt", "Top_Blazer") else None)
        inflate = 0.016 if top_name in ("Top_Blazer", "Top_Jumper") else 0.011
        parts.append((people.top_mesh(top_name, build, joints, colour, sleeves, collar, inflate, trim, badge), i == 0))
    if "vest" in design:
        parts.append((people.vest_mesh(build, joints, design["vest"]), True))
    parts.append((people.trousers_mesh(build, joints, design["trousers"]), True))
    for i, (shoe_name, colour, boots) in enumerate(design["shoes"]):
        sole = "#E9EEF8" if colour == WHITE else INK
        parts.append((people.shoes_mesh(shoe_name, joints, colour, sole=sole if colour != WHITE else BLUE, boots=boots), i == 0))
    frame_colour, wears_glasses = design["glasses"]
    for piece in people.glasses(face, frame_colour):
        parts.append((piece, wears_glasses))

    objects = []
    hidden = []
    for builder, shown in parts:
        obj = builder.make()
        finish(obj)
        rig.skin(obj, builder, joints, arm)
        objects.append(obj)
        if not shown:
            hidden.append(obj.name)
    people.add_face_shapes(objects, face, head, layout, brows, brow_layout, beard, eyes, eye_layout)

    leg_length = float(np.linalg.norm(joints["LeftUpperLeg"][0] - joints["LeftLowerLeg"][1]))
    rig_info = {"leg_length": leg_length, "hip_height": float(joints["LeftUpperLeg"][0][2])}
    clips.make_actions(arm, rig_info)
    return arm, objects, hidden, face


def people_visor(colour):
    return "#1B2F7E" if colour != "#1B2F7E" else "#2447C6"


def export(path, selection=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_yup=True,
        export_apply=False,
        export_texcoords=False,
        export_normals=True,
        export_tangents=False,
        export_materials="EXPORT",
        export_colors=False,
        export_cameras=False,
        export_lights=False,
        export_extras=True,
        export_skins=True,
        export_all_influences=False,
        export_morph=True,
        export_morph_normal=False,
        export_morph_tangent=False,
        export_animations=True,
        export_nla_strips=True,
        export_force_sampling=True,
        export_def_bones=False,
        export_current_frame=False,
        export_optimize_animation_size=True,
        export_frame_step=2,
    )


def finish_character(path, name, hidden, face):
    document, binary = glb.read(path)
    glb.lift_children(document, "Armature")
    glb.group(document, "Glasses", ["Glasses_Frame", "Glasses_Temples", "Glasses_Lens"])
    for node in hidden:
        if not node.startswith("Glasses_"):
            glb.set_extras(document, node, {"active": False})
    glasses = people_glasses_hidden(hidden)
    if glasses:
        glb.set_extras(document, "Glasses", {"active": False})
    eye = face.eyes["Left"]
    for angle, up, distance, side in CAMERA_ANGLES:
        # glTF: Y up, the character faces +Z; the engine's camera looks down its +Z, so a place in front of the
        # character is turned half about to face back at it.
        height = float(eye[2] + up)
        yaw = np.arctan2(side, distance) + np.pi
        position = [float(side), height, float(distance)]
        pitch = np.arctan2(up, distance) * 0.5
        q = euler_to_quaternion(pitch, yaw)
        glb.add_root(document, {"name": angle, "translation": position, "rotation": q})
    # glTF has no word for a clip that repeats; the engine reads it from the clip's extras.
    for animation in document.get("animations", []):
        if clips.CLIPS.get(animation.get("name"), (0, False))[1]:
            animation.setdefault("extras", {})["loop"] = True
    document.setdefault("asset", {})["extras"] = {"character": name}
    binary = covers.split_body(document, binary)
    glb.write(path, document, binary)
    return glb.triangles(document)


def people_glasses_hidden(hidden):
    return "Glasses_Frame" in hidden


def euler_to_quaternion(pitch, yaw):
    """A rotation by yaw about Y after pitch about X, as glTF's x, y, z, w."""
    cy, sy = np.cos(yaw / 2), np.sin(yaw / 2)
    cp, sp = np.cos(pitch / 2), np.sin(pitch / 2)
    # q = q_yaw * q_pitch
    return [float(cy * sp), float(sy * cp), float(-sy * sp), float(cy * cp)]


def main():
    argv = sys.argv[sys.argv.index("--") + 1 :] if "--" in sys.argv else []
    parser = argparse.ArgumentParser(prog="build.py")
    parser.add_argument("--only", nargs="*", default=None, help="characters to build")
    parser.add_argument("--no-set", action="store_true")
    parser.add_argument("--no-cast", action="store_true")
    parser.add_argument("--out", default=os.path.join(ROOT, "resources", "Models"))
    parser.add_argument("--previews", default=None, help="folder for preview renders")
    parser.add_argument("--lineup", default=None, help="only render the built files together into this folder")
    args = parser.parse_args(argv)

    if args.lineup:
        import preview

        clear_scene()
        preview.lineup(args.out, args.lineup)
        return

    report = {}
    if not args.no_cast:
        names = args.only or list(CAST)
        for name in names:
            arm, objects, hidden, face = build_character(name, CAST[name])
            path = os.path.join(args.out, "Characters", name + ".glb")
            export(path)
            if args.previews:
                import preview

                preview.character(name, arm, objects, hidden, args.previews)
            triangles = finish_character(path, name, hidden, face)
            report[name] = (triangles, os.path.getsize(path))
        write_cast_index(os.path.join(args.out, "Characters", "Cast.json"))
    if not args.no_set:
        import warehouse

        clear_scene()
        warehouse.build()
        path = os.path.join(args.out, "Set", "Warehouse.glb")
        export(path)
        if args.previews:
            import preview

            preview.warehouse(args.previews)
        triangles = warehouse.finish(path)
        report["Warehouse"] = (triangles, os.path.getsize(path))
    for name, (triangles, size) in report.items():
        print("cast: %-14s %6d triangles %8.1f kB" % (name, triangles, size / 1024.0))


def write_cast_index(path):
    index = {
        "characters": {name: {"height": design["build"].height} for name, design in CAST.items()},
        "clips": {
            name: {"seconds": seconds, "loops": loops, "speed": speed, "turn": turn}
            for name, (seconds, loops, speed, turn) in clips.CLIPS.items()
        },
        "blendShapes": people.SHAPE_NAMES,
        "visemes": people.VISEMES,
        "sibilantViseme": "RR Viseme",
        "cameraAngles": [a[0] for a in CAMERA_ANGLES],
    }
    with open(path, "w") as f:
        json.dump(index, f, indent=2)
        f.write("\n")


main()
