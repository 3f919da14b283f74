"""Reading and rewriting the JSON of a glTF binary, for the layout the engine expects of a model."""

import json
import struct


def read(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, version, length = struct.unpack_from("<III", data, 0)
    assert magic == 0x46546C67 and version == 2, path
    chunks = []
    offset = 12
    while offset < length:
        size, kind = struct.unpack_from("<II", data, offset)
        chunks.append((kind, data[offset + 8 : offset + 8 + size]))
        offset += 8 + size
    document = json.loads(chunks[0][1].decode("utf-8"))
    binary = chunks[1][1] if len(chunks) > 1 else b""
    return document, binary


def write(path, document, binary):
    text = json.dumps(document, separators=(",", ":")).encode("utf-8")
    text += b" " * (-len(text) % 4)
    binary += b"\0" * (-len(binary) % 4)
    body = struct.pack("<II", len(text), 0x4E4F534A) + text
    if binary:
        body += struct.pack("<II", len(binary), 0x004E4942) + binary
    with open(path, "wb") as f:
        f.write(struct.pack("<III", 0x46546C67, 2, 12 + len(body)) + body)


def lift_children(document, name):
    """Removes the node of that name (an identity transform) and puts its children in its place."""
    nodes = document["nodes"]
    index = next((i for i, n in enumerate(nodes) if n.get("name") == name), None)
    if index is None:
        return
    lifted = nodes[index].get("children", [])
    remap = {}
    kept = []
    for i, n in enumerate(nodes):
        if i != index:
            remap[i] = len(kept)
            kept.append(n)
    for n in kept:
        if "children" in n:
            n["children"] = [remap[c] for c in n["children"]]
    for scene in document.get("scenes", []):
        roots = []
        for r in scene.get("nodes", []):
            roots.extend([remap[c] for c in lifted] if r == index else [remap[r]])
        scene["nodes"] = roots
    for parent in kept:
        if index in parent.get("children", []):
            raise ValueError("the lifted node must be a root")
    for skin in document.get("skins", []):
        skin["joints"] = [remap[j] for j in skin["joints"]]
        if "skeleton" in skin:
            if skin["skeleton"] == index:
                del skin["skeleton"]
            else:
                skin["skeleton"] = remap[skin["skeleton"]]
    for animation in document.get("animations", []):
        animation["channels"] = [c for c in animation["channels"] if c["target"].get("node") != index]
        for c in animation["channels"]:
            if "node" in c["target"]:
                c["target"]["node"] = remap[c["target"]["node"]]
    document["nodes"] = kept


def group(document, name, members, extras=None):
    """Puts the root nodes named in members under a new root node."""
    nodes = document["nodes"]
    scene = document["scenes"][document.get("scene", 0)]
    indices = [i for i, n in enumerate(nodes) if n.get("name") in members and i in scene["nodes"]]
    if not indices:
        return
    indices.sort(key=lambda i: members.index(nodes[i]["name"]))
    node = {"name": name, "children": indices}
    if extras:
        node["extras"] = extras
    nodes.append(node)
    position = min(scene["nodes"].index(i) for i in indices)
    roots = [r for r in scene["nodes"] if r not in indices]
    roots.insert(position, len(nodes) - 1)
    scene["nodes"] = roots


def add_root(document, node):
    document["nodes"].append(node)
    document["scenes"][document.get("scene", 0)]["nodes"].append(len(document["nodes"]) - 1)


def set_extras(document, name, extras):
    for n in document["nodes"]:
        if n.get("name") == name:
            n.setdefault("extras", {}).update(extras)


def triangles(document):
    """Triangles drawn: each mesh counted once for every node that shows it."""
    per_mesh = []
    for mesh in document.get("meshes", []):
        per_mesh.append(sum(document["accessors"][p["indices"]]["count"] // 3 for p in mesh["primitives"] if p.get("mode", 4) == 4))
    return sum(per_mesh[n["mesh"]] for n in document["nodes"] if "mesh" in n)
