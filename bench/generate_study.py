"""Writes a study of N intersection files for the batch benchmark: the
shipped examples in turn, each with its volumes scaled by a factor of its
own (0.5 to 1.5, the same for a given N and seed), and every hundredth file
cut short so that the run meets bad input as a real inventory does.

    python3 generate_study.py EXAMPLES_FOLDER OUTPUT_FOLDER N [--bad-every K]
"""

import argparse
import json
import pathlib
import random


def scaled(document, factor):
    for scenario in document.get("scenarios", []):
        for movements in scenario.get("volumes", {}).values():
            for movement, volume in movements.items():
                if isinstance(volume, (int, float)):
                    movements[movement] = round(volume * factor)
    return document


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("examples")
    parser.add_argument("output")
    parser.add_argument("count", type=int)
    parser.add_argument("--bad-every", type=int, default=0,
                        help="make every K-th file bad input (0: none)")
    parser.add_argument("--seed", type=int, default=26)
    arguments = parser.parse_args()
    examples = sorted(pathlib.Path(arguments.examples).glob("*.json"))
    sources = [json.loads(path.read_text()) for path in examples]
    for document in sources:
        document.pop("$schema", None)
    output = pathlib.Path(arguments.output)
    output.mkdir(parents=True, exist_ok=True)
    generator = random.Random(arguments.seed)
    names = []
    for index in range(arguments.count):
        name = f"site-{index:06d}.json"
        if arguments.bad_every and index % arguments.bad_every == arguments.bad_every - 1:
            text = '{"intersection_number": 1, "scenarios": ['
        else:
            document = json.loads(json.dumps(sources[index % len(sources)]))
            document["intersection_number"] = index % 65536
            text = json.dumps(scaled(document, generator.uniform(0.5, 1.5)), indent=2)
        (output / name).write_text(text + "\n")
        names.append(str(output / name))
    (output / "files.txt").write_text("\n".join(names) + "\n")


if __name__ == "__main__":
    main()
