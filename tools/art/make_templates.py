#!/usr/bin/env python3
"""Writes the game's resource templates (birds, feathers, hats, effects, loose sticks) and the
shop catalogue into assets/resources/. Deterministic: the same script writes the same files.

    python3 tools/art/make_templates.py [--out assets/resources] [--without COMPONENT ...]

`--without` leaves a game component type out of every template (for a tree in which that type
is not registered yet)."""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import birds  # noqa: E402
import effects  # noqa: E402
import hats  # noqa: E402
import sticks  # noqa: E402


def compact(value, indent=0, width=110):
    """JSON with short lists and objects kept on one line, so shapes stay readable."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (list, dict)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list) and all(isinstance(v, list) and len(v) <= 3 for v in value):
        # Corner lists: several corners to a line.
        rows, row = [], []
        for v in value:
            row.append(json.dumps(v, separators=(", ", ": ")))
            if len(", ".join(row)) + indent > width - 20:
                rows.append(", ".join(row))
                row = []
        if row:
            rows.append(", ".join(row))
        return "[\n" + ",\n".join(pad + r for r in rows) + "\n" + " " * indent + "]"
    if isinstance(value, list):
        items = [pad + compact(v, indent + 2, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + compact(v, indent + 2, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def strip_components(node, names):
    if isinstance(node, dict):
        if "components" in node:
            node["components"] = [c for c in node["components"] if c.get("type") not in names]
            if not node["components"]:
                del node["components"]
        for v in node.values():
            strip_components(v, names)
    elif isinstance(node, list):
        for v in node:
            strip_components(v, names)
    return node


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "resources"))
    ap.add_argument("--without", nargs="*", default=[], help="game component types to leave out")
    args = ap.parse_args()

    files = {}
    for name, builder, _price, feathers in birds.SHOP_BIRDS:
        files["Birds/" + name] = birds.bird_template(name, builder)
        files["Feathers/" + name] = birds.feathers_template(name, feathers)
    for name, builder, feathers in birds.ADVERT_BIRDS:
        files["Birds/" + name] = birds.bird_template(name, builder)
        files["Feathers/" + name] = birds.feathers_template(name, feathers)
    for name, builder, _price in hats.HATS:
        files["Items/" + name] = hats.hat_template(name, builder)
    for name, builder in effects.EFFECTS.items():
        files[name] = builder()
    files.update(sticks.stick_templates())

    catalogue = {
        "birds": [{"name": n, "price": p} for n, _b, p, _f in birds.SHOP_BIRDS],
        "hats": [{"name": n, "price": p} for n, _b, p in hats.HATS],
        "advertBirds": [n for n, _b, _f in birds.ADVERT_BIRDS],
    }

    for path, doc in sorted(files.items()):
        target = os.path.join(args.out, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as f:
            f.write(compact(strip_components(doc, set(args.without))) + "\n")
    with open(os.path.join(args.out, "catalogue.json"), "w") as f:
        f.write(compact(catalogue, width=80) + "\n")
    print("wrote %d templates and catalogue.json to %s" % (len(files), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
