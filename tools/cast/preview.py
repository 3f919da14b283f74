"""Preview pictures of the cast and the set with Blender's own renderer, to judge them by eye."""

import math
import os

import bpy
from mathutils import Vector

import geometry as g


def _stage(floor=True):
    scene = bpy.context.scene
    scene.render.engine = "BLENDER_EEVEE"
    scene.eevee.taa_render_samples = 16
    scene.eevee.use_soft_shadows = True
    scene.eevee.use_gtao = True
    scene.eevee.gtao_distance = 0.4
    scene.eevee.shadow_cube_size = "1024"
    scene.eevee.shadow_cascade_size = "2048"
    scene.render.resolution_x = 512
    scene.render.resolution_y = 512
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    world = bpy.data.worlds.new("Preview")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = g.srgb("#DCE6FF")
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.9
    scene.world = world
    sun_data = bpy.data.lights.new("Sun", "SUN")
    sun_data.energy = 3.2
    sun_data.angle = math.radians(8)
    sun = bpy.data.objects.new("Sun", sun_data)
    sun.rotation_euler = (math.radians(50), math.radians(10), math.radians(-35))
    scene.collection.objects.link(sun)
    if floor:
        mesh = bpy.data.meshes.new("PreviewFloor")
        mesh.from_pydata([(-20, -20, 0), (20, -20, 0), (20, 20, 0), (-20, 20, 0)], [], [(0, 1, 2, 3)])
        mesh.materials.append(g.material("PreviewFloor", "#F3F5FA", roughness=0.9))
        obj = bpy.data.objects.new("PreviewFloor", mesh)
        scene.collection.objects.link(obj)
    return scene


def _camera(scene, location, target, lens=50):
    data = bpy.data.cameras.new("Camera")
    data.lens = lens
    cam = bpy.data.objects.new("Camera", data)
    scene.collection.objects.link(cam)
    cam.location = location
    direction = Vector(target) - Vector(location)
    cam.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam
    return cam


def _pose(arm, clip, frame):
    for track in arm.animation_data.nla_tracks:
        track.mute = True
    arm.animation_data.action = bpy.data.actions[clip]
    bpy.context.scene.frame_set(frame)


def _shape(objects, weights):
    for obj in objects:
        keys = obj.data.shape_keys
        if not keys:
            continue
        for block in keys.key_blocks[1:]:
            block.value = weights.get(block.name, 0.0)


def _render(scene, path):
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def character(name, arm, objects, hidden, folder):
    os.makedirs(folder, exist_ok=True)
    scene = _stage()
    for obj in objects:
        if obj.name in hidden or obj.name.startswith("Glasses") and "Glasses_Frame" in hidden:
            obj.hide_render = True
    eyes = next(o for o in objects if o.name == "Eyes")
    eye_z = sum(v.co.z for v in eyes.data.vertices) / len(eyes.data.vertices)
    cam = _camera(scene, (1.1, -3.0, 1.2), (0.0, 0.0, 0.88), lens=50)
    shots = []
    for clip, frame in (("Idle", 10), ("Walk", 8), ("Point", 40), ("Sit", 10)):
        _pose(arm, clip, frame)
        shots.append(os.path.join(folder, "%s-%s.png" % (name, clip)))
        _render(scene, shots[-1])
    scene.camera = None
    _camera(scene, (0.22, -0.9, eye_z + 0.03), (0.0, 0.0, eye_z - 0.03), lens=85)
    _pose(arm, "Idle", 1)
    for label, weights in (("face", {}), ("happy", {"Happy": 1.0, "AA Viseme": 0.4}), ("surprised", {"Surprised": 1.0}),
                           ("angry", {"Angry": 1.0}), ("sad", {"Sad": 1.0, "Blink_Left": 1.0}), ("oo", {"O Viseme": 1.0, "EyebrowTwitch": 1.0})):
        _shape(objects, weights)
        shots.append(os.path.join(folder, "%s-%s.png" % (name, label)))
        _render(scene, shots[-1])
    _shape(objects, {})
    sheet(shots, os.path.join(folder, name + ".png"))


def warehouse(folder):
    os.makedirs(folder, exist_ok=True)
    scene = _stage(floor=False)
    scene.render.resolution_x = 768
    scene.render.resolution_y = 512
    _camera(scene, (-14.0, -16.0, 11.0), (1.0, 1.0, 0.0), lens=28)
    _render(scene, os.path.join(folder, "Warehouse-overview.png"))
    _camera(scene, (-6.0, -6.5, 1.7), (2.0, 3.0, 1.0), lens=24)
    _render(scene, os.path.join(folder, "Warehouse-floor.png"))


def sheet(paths, out, columns=4):
    """Puts several renders of one size side by side in one picture."""
    import numpy as np

    images = [bpy.data.images.load(p) for p in paths]
    w, h = images[0].size
    rows = (len(images) + columns - 1) // columns
    canvas = np.ones((rows * h, columns * w, 4), dtype=np.float32)
    for i, image in enumerate(images):
        pixels = np.array(image.pixels[:], dtype=np.float32).reshape(h, w, 4)
        r, c = divmod(i, columns)
        canvas[(rows - 1 - r) * h : (rows - r) * h, c * w : (c + 1) * w] = pixels
    result = bpy.data.images.new("Sheet", columns * w, rows * h, alpha=True)
    result.pixels = canvas.ravel()
    result.filepath_raw = out
    result.file_format = "PNG"
    result.save()


def lineup(models, folder):
    """The cast as the files hold them, imported into the set, to see both together."""
    import numpy as np

    if not hasattr(np, "bool"):
        np.bool = bool  # Blender 3.4's glTF importer still names it
    os.makedirs(folder, exist_ok=True)
    scene = _stage(floor=False)
    scene.render.resolution_x = 1024
    scene.render.resolution_y = 576
    bpy.ops.import_scene.gltf(filepath=os.path.join(models, "Set", "Warehouse.glb"))
    for obj in list(bpy.context.scene.objects):
        if obj.get("active") in (False, 0):
            obj.hide_render = True
    places = [("Foreman", (-2.2, -1.6, 0), (-0.8, -2.6), "Talk_1"), ("Picker", (-0.9, -2.5, 0), (-2.2, -1.6), "Listen"),
              ("NewColleague", (-0.1, -2.3, 0), (-2.0, -1.8), "Idle"), ("Driver", (2.2, -4.6, 0), (0.0, -3.0), "Point"),
              ("Visitor", (-5.0, -3.4, 0), (-4.0, -4.6), "Talk_2"), ("Clerk", (-4.1, -4.5, 0), (-5.0, -3.4), "Listen")]
    for name, location, target, clip in places:
        heading = math.degrees(math.atan2(target[0] - location[0], -(target[1] - location[1])))
        before = set(bpy.data.objects)
        bpy.ops.import_scene.gltf(filepath=os.path.join(models, "Characters", name + ".glb"))
        added = [o for o in bpy.data.objects if o not in before]
        roots = [o for o in added if o.parent is None]
        glasses_off = any(o.name.startswith("Glasses") and o.get("active") in (False, 0) for o in added)
        for obj in added:
            if obj.get("active") in (False, 0) or (glasses_off and obj.name.startswith("Glasses_")):
                obj.hide_render = True
        for root in roots:
            root.location = location
            root.rotation_mode = "XYZ"
            root.rotation_euler = (0.0, 0.0, math.radians(heading))
        arm = next(o for o in added if o.type == "ARMATURE")
        if arm.animation_data is None:
            arm.animation_data_create()
        for track in arm.animation_data.nla_tracks:
            track.mute = True
        action = next(a for a in bpy.data.actions if a.name.startswith(clip + "_") or a.name == clip)
        arm.animation_data.action = action
    scene.frame_set(30)
    _camera(scene, (-5.6, -7.6, 2.0), (-1.6, -2.4, 0.9), lens=30)
    _render(scene, os.path.join(folder, "Lineup.png"))
