"""Small builders for scene and prefab JSON, and a writer that keeps the files readable.

Every builder returns plain dicts, so a level is ordinary Python data until it is written.
Numbers are rounded to millimetres (and degrees to hundredths) so that the output does not
change with floating-point noise between runs.
"""

import json


def num(v):
    """A number as the files store it: integral floats become ints, others 3 decimals."""
    if isinstance(v, bool) or not isinstance(v, (int, float)):
        return v
    r = round(float(v), 3)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


def vec(*v):
    return [num(x) for x in v]


def clean(v):
    """Rounds every number inside lists and dicts."""
    if isinstance(v, dict):
        return {k: clean(x) for k, x in v.items()}
    if isinstance(v, list):
        return [clean(x) for x in v]
    return num(v)


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, id=None, tag=None,
        active=None, layer=None, prefab=None, override=None):
    o = {}
    if prefab:
        o["prefab"] = prefab
    if id:
        o["id"] = id
    if name:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = comps
    if override:
        o["override"] = override
    if children:
        o["children"] = children
    return o


def comp(type_, **fields):
    c = {"type": type_}
    for k, v in fields.items():
        if v is None:
            continue
        c[k.rstrip("_")] = v
    return c


def renderer(mesh, material, color=None, texture=None, shadows=True, **extra):
    c = comp("MeshRenderer", mesh=mesh, material=material, color=color, texture=texture, **extra)
    if not shadows:
        c["castShadows"] = False
    return c


def box_collider(size, center=None, trigger=False):
    c = comp("BoxCollider", size=list(size))
    if center is not None:
        c["center"] = list(center)
    if trigger:
        c["isTrigger"] = True
    return c


def call(target, handler, arg=None, component=None):
    b = {"target": target}
    if component:
        b["component"] = component
    b["handler"] = handler
    if arg is not None:
        b["arg"] = arg
    return b


# --- writing -------------------------------------------------------------------------


def _inline(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def _short(v, width):
    """Values written on one line: scalars, short lists and small flat dicts."""
    if not isinstance(v, (dict, list)):
        return True
    text = _inline(v)
    if len(text) > width:
        return False
    if isinstance(v, dict):
        return all(not isinstance(x, dict) and not (isinstance(x, list) and any(
            isinstance(y, (dict, list)) for y in x)) for x in v.values())
    return all(not isinstance(x, dict) for x in v)


def _write(v, indent, out, width=100):
    pad = " " * indent
    if _short(v, width - indent):
        out.append(_inline(v))
        return
    if isinstance(v, list):
        out.append("[\n")
        for i, x in enumerate(v):
            out.append(pad + "  ")
            _write(x, indent + 2, out, width)
            out.append(",\n" if i + 1 < len(v) else "\n")
        out.append(pad + "]")
        return
    out.append("{")
    items = list(v.items())
    # Object headers (name, pose...) stay on the first line; nested parts go below.
    head = [(k, x) for k, x in items if _short(x, 60) and k not in ("components", "children")]
    rest = [(k, x) for k, x in items if (k, x) not in head]
    out.append(", ".join(_inline(k) + ": " + _inline(x) for k, x in head))
    if rest:
        if head:
            out.append(",")
        out.append("\n")
        for i, (k, x) in enumerate(rest):
            out.append(pad + "  " + _inline(k) + ": ")
            _write(x, indent + 2, out, width)
            out.append(",\n" if i + 1 < len(rest) else "\n")
        out.append(pad + "}")
    else:
        out.append("}")


def dumps(doc):
    out = []
    _write(clean(doc), 0, out)
    return "".join(out) + "\n"


def write(path, doc):
    text = dumps(doc)
    json.loads(text)  # never write a file the loader would refuse to parse
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
