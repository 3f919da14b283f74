"""Orders a character's body by the clothes that hide it, so that the engine leaves out what nobody can see.

The triangles of `Body` come in groups of those that the same pieces of clothing hide, each piece alone, what nothing
hides first; the node's extras name the pieces for each group's run of triangles,
`{"coveredBy": [{"first": 2013, "count": 806, "by": ["Trousers"]}]}`, and the engine leaves a run out while one of its
pieces is shown. A triangle is hidden by a piece when every ray from each of its corners out of the skin meets that
piece within a hand's breadth: near an opening, such as a sleeve's end or a collar, some ray gets out and the skin
stays. The body stays one primitive, so that the engine's coarser levels of it are as before.

Run in Blender by build.py, or on its own on the committed files (numpy only):

    python3 tools/cast/covers.py resources/Models/Characters/*.glb
"""

import struct
import sys

import numpy as np

import glb

# Rays leave the skin at least this steeply (the cosine from its normal's plane), and count as stopped when they meet
# the piece within this distance, in metres.
STEEPEST_ESCAPE, REACH = 0.25, 0.15
# Fewer triangles than this are not worth a primitive of their own.
SMALLEST_GROUP = 150
COMPONENTS = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}
SIZES = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}


def accessor(document, binary, index):
    a = document["accessors"][index]
    view = document["bufferViews"][a["bufferView"]]
    kind = COMPONENTS[a["componentType"]]
    width = SIZES[a["type"]]
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    item = struct.calcsize(kind) * width
    stride = view.get("byteStride", item)
    rows = [struct.unpack_from("<" + kind * width, binary, start + i * stride) for i in range(a["count"])]
    return np.array(rows, dtype=np.float64 if kind == "f" else np.int64).reshape(a["count"], width)


def directions(count=96):
    """Evenly over the sphere."""
    i = np.arange(count) + 0.5
    z = 1 - 2 * i / count
    r = np.sqrt(1 - z * z)
    phi = i * np.pi * (3 - np.sqrt(5))
    return np.stack([r * np.cos(phi), r * np.sin(phi), z], axis=1)


def stopped(origins, rays, triangles):
    """For each ray, whether it meets a triangle, from either side, within the reach."""
    a, b, c = triangles[:, 0], triangles[:, 1], triangles[:, 2]
    e1, e2 = b - a, c - a
    result = np.zeros(len(rays), dtype=bool)
    for start in range(0, len(rays), 512):
        o = origins[start : start + 512, None, :]
        d = rays[start : start + 512, None, :]
        p = np.cross(d, e2[None])
        det = np.einsum("rtk,tk->rt", p, e1)
        ok = np.abs(det) > 1e-12
        inv = np.where(ok, 1.0 / np.where(ok, det, 1.0), 0.0)
        s = o - a[None]
        u = np.einsum("rtk,rtk->rt", s, p) * inv
        q = np.cross(s, e1[None])
        v = np.einsum("rtk,rtk->rt", d, q) * inv
        t = np.einsum("tk,rtk->rt", e2, q) * inv
        hit = ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 0) & (t < REACH)
        result[start : start + 512] = hit.any(axis=1)
    return result


def hidden_vertices(positions, normals, piece):
    """Which of the vertices the piece's triangles enclose."""
    sphere = directions()
    normals = normals / np.maximum(np.linalg.norm(normals, axis=1, keepdims=True), 1e-9)
    hidden = np.zeros(len(positions), dtype=bool)
    for index, (point, normal) in enumerate(zip(positions, normals)):
        rays = sphere[sphere @ normal >= STEEPEST_ESCAPE]
        origins = np.repeat(point[None] + normal * 0.001, len(rays), axis=0)
        hidden[index] = stopped(origins, rays, piece).all()
    return hidden


def pieces_of(document, binary):
    """The clothes and hats: every mesh but the body and the head's own, by node name, as triangles."""
    own = {"Body", "Face", "Eyes", "Brows", "Hair"}
    pieces = {}
    for node in document["nodes"]:
        if "mesh" not in node or node["name"] in own or node["name"].startswith("Glasses"):
            continue
        triangles = []
        for primitive in document["meshes"][node["mesh"]]["primitives"]:
            points = accessor(document, binary, primitive["attributes"]["POSITION"])
            indices = accessor(document, binary, primitive["indices"]).reshape(-1, 3)
            triangles.append(points[indices])
        pieces[node["name"]] = np.concatenate(triangles)
    return pieces


def split_body(document, binary):
    """Returns the new binary, with the body's primitives split by what hides them. A body split before is left."""
    body = next(n for n in document["nodes"] if n.get("name") == "Body")
    if "coveredBy" in body.get("extras", {}):
        return binary
    (primitive,) = document["meshes"][body["mesh"]]["primitives"]
    positions = accessor(document, binary, primitive["attributes"]["POSITION"])
    normals = accessor(document, binary, primitive["attributes"]["NORMAL"])
    triangles = accessor(document, binary, primitive["indices"]).reshape(-1, 3)

    names = sorted(pieces_of(document, binary).items())
    covered = np.zeros((len(triangles), len(names)), dtype=bool)
    for column, (name, piece) in enumerate(names):
        hidden = hidden_vertices(positions, normals, piece)
        covered[:, column] = hidden[triangles].all(axis=1)

    groups = {}
    for row, mask in enumerate(covered):
        groups.setdefault(frozenset(name for (name, _), on in zip(names, mask) if on), []).append(row)
    return write_groups(document, binary, body, primitive, triangles, merged(groups))


def merged(groups):
    """Fewer and larger groups, which the engine's coarser levels of a mesh keep better: a small group joins the
    largest one hidden by some of its pieces, or by none, which is hidden less often."""
    groups = {names: list(rows) for names, rows in groups.items()}
    groups.setdefault(frozenset(), [])
    for names in sorted(groups, key=lambda names: (len(groups[names]), sorted(names))):
        if names and len(groups[names]) < SMALLEST_GROUP:
            into = max((other for other in groups if other < names), key=lambda other: len(groups[other]))
            groups[into] += groups.pop(names)
    return groups


def write_groups(document, binary, body, primitive, triangles, groups):
    # What nothing hides first, so that a body without clothes draws as before.
    order = sorted(groups, key=lambda names: (len(names) > 0, sorted(names)))
    rows = [row for names in order for row in sorted(groups[names])]
    wide = triangles.max() >= 65536
    indices = triangles[rows].astype("<u4" if wide else "<u2").tobytes()
    binary += b"\0" * (-len(binary) % 4)
    document["bufferViews"].append({"buffer": 0, "byteOffset": len(binary), "byteLength": len(indices), "target": 34963})
    binary += indices
    # The primitive's own accessor takes the new order; its old buffer view goes.
    document["accessors"][primitive["indices"]] = {"bufferView": len(document["bufferViews"]) - 1,
                                                   "componentType": 5125 if wide else 5123, "count": len(rows) * 3,
                                                   "type": "SCALAR"}
    covered_by = []
    first = 0
    for names in order:
        if names:
            covered_by.append({"first": first, "count": len(groups[names]), "by": sorted(names)})
        first += len(groups[names])
    body.setdefault("extras", {})["coveredBy"] = covered_by
    document["buffers"][0]["byteLength"] = len(binary) + (-len(binary) % 4)
    return compacted(document, binary)


def compacted(document, binary):
    """Without the buffer views that no accessor uses any longer."""
    used = sorted({a["bufferView"] for a in document["accessors"] if "bufferView" in a} |
                  {i["bufferView"] for i in document.get("images", []) if "bufferView" in i})
    kept, remap, out = [], {}, b""
    for old in used:
        view = dict(document["bufferViews"][old])
        start = view.get("byteOffset", 0)
        chunk = binary[start : start + view["byteLength"]]
        out += b"\0" * (-len(out) % 4)
        view["byteOffset"] = len(out)
        out += chunk
        remap[old] = len(kept)
        kept.append(view)
    for a in document["accessors"]:
        if "bufferView" in a:
            a["bufferView"] = remap[a["bufferView"]]
    for i in document.get("images", []):
        if "bufferView" in i:
            i["bufferView"] = remap[i["bufferView"]]
    document["bufferViews"] = kept
    document["buffers"][0]["byteLength"] = len(out) + (-len(out) % 4)
    return out


def main(paths):
    for path in paths:
        document, binary = glb.read(path)
        binary = split_body(document, binary)
        glb.write(path, document, binary)
        body = next(n for n in document["nodes"] if n.get("name") == "Body")
        print(path, body["extras"]["coveredBy"])


if __name__ == "__main__":
    main(sys.argv[1:])
