"""Mesh primitives made with numpy, and the builder that turns them into Blender objects.

Coordinates are Blender's: metres, Z up, the characters facing -Y (which the export turns into Y up and +Z).
"""

import bpy
import numpy as np


def srgb(hex_colour):
    """The linear RGBA of an sRGB colour written as #RRGGBB."""
    value = hex_colour.lstrip("#")
    channels = [int(value[i : i + 2], 16) / 255.0 for i in (0, 2, 4)]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return (*linear, 1.0)


_materials = {}


def material(name, colour, roughness=0.7, metallic=0.0, double_sided=False, alpha=1.0, emission=None):
    """A shared material by name: base colour, roughness and metal, as the engine's lit shader takes them."""
    if name in _materials:
        return _materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    rgba = srgb(colour)
    bsdf.inputs["Base Color"].default_value = rgba
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    bsdf.inputs["Specular"].default_value = 0.3
    if emission:
        bsdf.inputs["Emission"].default_value = srgb(emission)
        bsdf.inputs["Emission Strength"].default_value = 1.0
    if alpha < 1.0:
        bsdf.inputs["Alpha"].default_value = alpha
        mat.blend_method = "BLEND"
        mat.shadow_method = "NONE"
    mat.diffuse_color = rgba
    mat.use_backface_culling = not double_sided
    _materials[name] = mat
    return mat


def reset_materials():
    _materials.clear()


def _frame(tangent, reference):
    side = reference - np.dot(reference, tangent) * tangent
    length = np.linalg.norm(side)
    if length < 1e-6:
        side = np.cross(tangent, [0.0, 1.0, 0.0])
        length = np.linalg.norm(side)
    side /= length
    return side, np.cross(tangent, side)


def tube(centres, radii, segments=16, reference=(1.0, 0.0, 0.0), caps=(3, 3), start_angle=0.0):
    """A tube through ring centres, each ring an ellipse of radii (across the reference, across both).

    caps gives the number of rings of the rounded dome that closes each end (0 leaves it open).
    Returns vertices, quad and triangle faces, and for each face the index of the ring it starts on
    (the domes count from -caps[0] before the first ring).
    """
    centres = np.asarray(centres, dtype=float)
    radii = np.asarray(radii, dtype=float)
    if radii.ndim == 1:
        radii = np.stack([radii, radii], axis=1)
    reference = np.asarray(reference, dtype=float)
    count = len(centres)
    tangents = np.gradient(centres, axis=0)
    tangents /= np.linalg.norm(tangents, axis=1)[:, None]
    angles = start_angle + np.linspace(0.0, 2.0 * np.pi, segments, endpoint=False)
    rings = []
    ring_ids = []

    def ring(centre, tangent, rx, ry):
        side, other = _frame(tangent, reference)
        return centre + np.outer(np.cos(angles) * rx, side) + np.outer(np.sin(angles) * ry, other)

    for k in range(caps[0], 0, -1):
        phi = k / (caps[0] + 0.0) * (np.pi / 2) * 0.92
        rx, ry = radii[0] * np.cos(phi)
        depth = 0.5 * (radii[0][0] + radii[0][1]) * np.sin(phi)
        rings.append(ring(centres[0] - tangents[0] * depth, tangents[0], rx, ry))
        ring_ids.append(-k)
    for i in range(count):
        rings.append(ring(centres[i], tangents[i], radii[i][0], radii[i][1]))
        ring_ids.append(i)
    for k in range(1, caps[1] + 1):
        phi = k / (caps[1] + 0.0) * (np.pi / 2) * 0.92
        rx, ry = radii[-1] * np.cos(phi)
        depth = 0.5 * (radii[-1][0] + radii[-1][1]) * np.sin(phi)
        rings.append(ring(centres[-1] + tangents[-1] * depth, tangents[-1], rx, ry))
        ring_ids.append(count - 1 + k)
    verts = np.concatenate(rings)
    faces = []
    face_rings = []
    for r in range(len(rings) - 1):
        for s in range(segments):
            a = r * segments + s
            b = r * segments + (s + 1) % segments
            faces.append((a, b, b + segments, a + segments))
            face_rings.append(ring_ids[r])
    n = len(verts)
    if caps[0]:
        first = rings[0].mean(axis=0) - tangents[0] * 0.5 * (radii[0][0] + radii[0][1]) * 0.08
        verts = np.vstack([verts, first])
        for s in range(segments):
            faces.append((n, (s + 1) % segments, s))
            face_rings.append(ring_ids[0])
        n += 1
    if caps[1]:
        last = rings[-1].mean(axis=0) + tangents[-1] * 0.5 * (radii[-1][0] + radii[-1][1]) * 0.08
        base = (len(rings) - 1) * segments
        verts = np.vstack([verts, last])
        for s in range(segments):
            faces.append((n, base + s, base + (s + 1) % segments))
            face_rings.append(ring_ids[-1])
    return verts, faces, face_rings


def ellipsoid(centre, radii, segments=16, rings=10, pole=(0.0, 0.0, 1.0), reference=(1.0, 0.0, 0.0), theta_range=(0.0, np.pi)):
    """A UV ellipsoid whose poles lie along pole; radii are (across reference, across both, along pole).

    theta_range limits the polar angle, from the +pole side, to make shells and caps.
    Returns vertices, faces and for each face its ring index (0 at the +pole).
    """
    pole = np.asarray(pole, float) / np.linalg.norm(pole)
    side, other = _frame(pole, np.asarray(reference, float))
    centre = np.asarray(centre, float)
    rx, ry, rz = radii
    theta0, theta1 = theta_range
    full_top = theta0 <= 1e-6
    full_bottom = theta1 >= np.pi - 1e-6
    thetas = np.linspace(theta0, theta1, rings + 1)
    if full_top:
        thetas = thetas[1:]
    if full_bottom:
        thetas = thetas[:-1]
    phis = np.linspace(0.0, 2.0 * np.pi, segments, endpoint=False)
    verts = []
    for t in thetas:
        for p in phis:
            verts.append(centre + side * rx * np.sin(t) * np.cos(p) + other * ry * np.sin(t) * np.sin(p) + pole * rz * np.cos(t))
    verts = list(verts)
    faces = []
    face_rings = []
    offset_ring = 1 if full_top else 0
    for r in range(len(thetas) - 1):
        for s in range(segments):
            a = r * segments + s
            b = r * segments + (s + 1) % segments
            faces.append((a, a + segments, b + segments, b))
            face_rings.append(r + offset_ring)
    if full_top:
        top = len(verts)
        verts.append(centre + pole * rz)
        for s in range(segments):
            faces.append((top, s, (s + 1) % segments))
            face_rings.append(0)
    if full_bottom:
        bottom = len(verts)
        verts.append(centre - pole * rz)
        base = (len(thetas) - 1) * segments
        for s in range(segments):
            faces.append((bottom, base + (s + 1) % segments, base + s))
            face_rings.append(len(thetas) - 1 + offset_ring)
    return np.array(verts), faces, face_rings


def box(centre, size, bevel=0.0):
    """An axis-aligned box (eight corners, six quads)."""
    cx, cy, cz = centre
    sx, sy, sz = (s / 2.0 for s in size)
    verts = np.array([[cx + x * sx, cy + y * sy, cz + z * sz] for z in (-1, 1) for y in (-1, 1) for x in (-1, 1)])
    faces = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    return verts, faces, [0] * 6


def cylinder(centre, radius, height, segments=12, axis="z", caps=True):
    """A cylinder standing on its centre line, open or closed."""
    angles = np.linspace(0.0, 2.0 * np.pi, segments, endpoint=False)
    ring = np.stack([np.cos(angles) * radius, np.sin(angles) * radius], axis=1)
    verts = []
    for h in (-height / 2.0, height / 2.0):
        for a, b in ring:
            verts.append({"z": (a, b, h), "x": (h, a, b), "y": (a, h, b)}[axis])
    verts = np.array(verts) + np.asarray(centre, float)
    faces = [(s, (s + 1) % segments, segments + (s + 1) % segments, segments + s) for s in range(segments)]
    if caps:
        faces.append(tuple(reversed(range(segments))))
        faces.append(tuple(range(segments, 2 * segments)))
    return verts, faces, [0] * len(faces)


def transformed(part, matrix):
    """A part moved by a 4x4 matrix."""
    verts, faces, rings = part
    m = np.asarray(matrix, float)
    return verts @ m[:3, :3].T + m[:3, 3], faces, rings


def rotation_z(degrees, origin=(0.0, 0.0, 0.0)):
    a = np.radians(degrees)
    m = np.eye(4)
    m[:2, :2] = [[np.cos(a), -np.sin(a)], [np.sin(a), np.cos(a)]]
    o = np.asarray(origin, float)
    m[:3, 3] = o - m[:3, :3] @ o
    return m


def translation(offset):
    m = np.eye(4)
    m[:3, 3] = offset
    return m


class Builder:
    """Gathers parts of one mesh: vertices, faces, a material for each face and the bones that may move each part."""

    def __init__(self, name):
        self.name = name
        self.verts = []
        self.faces = []
        self.face_materials = []
        self.materials = []
        self.bone_sets = []  # per vertex: bones that may move it, or an explicit {bone: weight}
        self.tags = []  # per vertex: which face feature it belongs to
        self.count = 0

    def add(self, part, mat, bones=None, tag=None, mat_by_ring=None):
        """Adds a part. mat is a material, or mat_by_ring maps a face's ring index to one."""
        verts, faces, rings = part
        verts = np.asarray(verts, float)
        base = self.count
        for face, ring in zip(faces, rings):
            chosen = mat_by_ring(ring) if mat_by_ring else mat
            if chosen not in self.materials:
                self.materials.append(chosen)
            self.faces.append(tuple(base + i for i in face))
            self.face_materials.append(self.materials.index(chosen))
        self.verts.append(verts)
        if isinstance(bones, list) and bones and isinstance(bones[0], dict):
            self.bone_sets.extend(bones)
        else:
            self.bone_sets.extend([bones] * len(verts))
        self.tags.extend([tag] * len(verts))
        self.count += len(verts)
        return base, base + len(verts)

    def positions(self):
        return np.concatenate(self.verts) if self.verts else np.zeros((0, 3))

    def triangles(self):
        return sum(len(f) - 2 for f in self.faces)

    def make(self, collection=None):
        mesh = bpy.data.meshes.new(self.name)
        verts = self.positions()
        mesh.from_pydata(verts.tolist(), [], self.faces)
        for mat in self.materials:
            mesh.materials.append(mat)
        mesh.polygons.foreach_set("material_index", self.face_materials)
        mesh.polygons.foreach_set("use_smooth", [True] * len(self.faces))
        mesh.validate(clean_customdata=False)
        mesh.update()
        obj = bpy.data.objects.new(self.name, mesh)
        (collection or bpy.context.scene.collection).objects.link(obj)
        return obj


def flat(obj):
    """Flat shading, for hard-edged props."""
    obj.data.polygons.foreach_set("use_smooth", [False] * len(obj.data.polygons))
    obj.data.update()


def triangle_count(obj):
    return sum(len(p.vertices) - 2 for p in obj.data.polygons)
