"""Reads DXF files with ezdxf, a reader independent of Tovik, and prints one
line per file of TAB-separated fields NAME=VALUE (lists joined by U+001F):

  file, version, units ($INSUNITS), errors and fixes (the audit's counts),
  LINE ARC CIRCLE ELLIPSE POINT TEXT HATCH IMAGE (the model space with every
  insert expanded, nested ones included), flat_layers (the layers of those
  entities), inserts (in the
  model space), blocks (the named block definitions), layers (the layer
  table), texts and line_lengths (of the expanded model space), extents (minx miny maxx maxy
  of the expanded model space), problem (why ezdxf could not read the file).

Usage: dxf_check.py FILE.dxf...
"""
import sys

import ezdxf
from ezdxf import bbox

KINDS = ("LINE", "ARC", "CIRCLE", "ELLIPSE", "POINT", "TEXT", "HATCH", "IMAGE")
SEP = "\x1f"


def expand(entities, insert_layer=None):
    """The entities with every insert expanded, nested ones too; those on
    layer "0" inside a block take the layer of the insert that places it,
    as CAD programs show them."""
    for e in entities:
        if insert_layer is not None and e.dxf.layer == "0":
            e.dxf.layer = insert_layer
        if e.dxftype() == "INSERT":
            yield from expand(e.virtual_entities(), e.dxf.layer)
        else:
            yield e


def check(path):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    msp = doc.modelspace()
    flat = {k: 0 for k in KINDS}
    layers = set()
    texts = []
    lengths = []
    for e in expand(msp):
        t = e.dxftype()
        if t in flat:
            flat[t] += 1
            layers.add(e.dxf.layer)
        if t == "TEXT":
            texts.append(e.dxf.text)
        if t == "LINE":
            lengths.append(round(e.dxf.start.distance(e.dxf.end), 6))
    ext = bbox.extents(msp)
    fields = [
        ("version", doc.dxfversion),
        ("units", doc.header.get("$INSUNITS", 0)),
        ("errors", len(auditor.errors)),
        ("fixes", len(auditor.fixes)),
        ("problems", SEP.join(str(m.message) for m in auditor.errors + auditor.fixes)),
    ]
    fields += [(k, v) for k, v in flat.items()]
    fields += [
        ("flat_layers", SEP.join(sorted(layers))),
        ("inserts", sum(1 for e in msp if e.dxftype() == "INSERT")),
        ("blocks", SEP.join(b.name for b in doc.blocks if not b.name.startswith("*"))),
        ("layers", SEP.join(l.dxf.name for l in doc.layers)),
        ("texts", SEP.join(texts)),
        ("line_lengths", " ".join(repr(v) for v in sorted(lengths))),
        ("extents", " ".join(repr(v) for v in (ext.extmin.x, ext.extmin.y, ext.extmax.x, ext.extmax.y))
         if ext.has_data else ""),
    ]
    return fields


def main():
    for path in sys.argv[1:]:
        try:
            fields = check(path)
        except Exception as e:  # a file ezdxf cannot read is a result too
            fields = [("problem", repr(e).replace("\t", " ").replace("\n", " "))]
        line = "\t".join(f"{k}={v}" for k, v in [("file", path)] + fields)
        print(line.replace("\n", " "), flush=True)


if __name__ == "__main__":
    main()
