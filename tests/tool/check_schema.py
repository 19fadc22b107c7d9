#!/usr/bin/env python3
"""Checks docs/intersection.schema.json: it is a valid 2020-12 schema, the
shipped examples follow it, and it refuses what the tool refuses."""
import copy
import json
import pathlib
import sys

import jsonschema

root = pathlib.Path(sys.argv[1])
schema = json.loads((root / "docs" / "intersection.schema.json").read_text())
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

examples = sorted((root / "examples").glob("*.json"))
assert examples, "no examples"
for example in examples:
    errors = list(validator.iter_errors(json.loads(example.read_text())))
    assert not errors, f"{example.name}: {errors[0].message}"

base = json.loads((root / "examples" / "worked-example.json").read_text())


def refused(label, change):
    document = copy.deepcopy(base)
    change(document)
    assert not validator.is_valid(document), f"the schema accepts {label}"


refused("an unknown lane type",
        lambda d: d["approaches"]["eastbound"]["lanes"].update(thur=1))
refused("an unknown key", lambda d: d.update(periode_hours=1))
refused("a negative volume",
        lambda d: d["scenarios"][0]["volumes"]["northbound"].update(left=-5))
refused("a share above 1",
        lambda d: d["approaches"]["northbound"].update(vehicle_mix={"single_unit_share": 1.5}))
refused("256 lanes", lambda d: d["approaches"]["northbound"]["lanes"].update(thru=256))
refused("a period of 0", lambda d: d.update(period_hours=0))
refused("another format's schema", lambda d: d.update({"$schema": "https://example.org/other.json"}))
refused("a schema name that only ends alike", lambda d: d.update({"$schema": "myintersection.schema.json"}))
refused("a string for a number", lambda d: d.update(period_hours="0.25"))
refused("no scenarios", lambda d: d.update(scenarios=[]))
refused("257 scenarios", lambda d: d.update(scenarios=[{}] * 257))
refused("three circulating lanes",
        lambda d: d["approaches"]["northbound"].update(hcm={"circulating_lanes": 3}))
refused("an unknown lane assignment",
        lambda d: d["approaches"]["northbound"].update(hcm={"lane_assignment": "LR,T"}))
refused("an unknown bypass", lambda d: d["approaches"]["northbound"].update(hcm={"bypass": "yield"}))
refused("a peak hour factor above 1", lambda d: d.update(hcm={"peak_hour_factor": 1.05}))
refused("both forms of calibration",
        lambda d: d.update(hcm={"calibration": {"intercept": 1380, "slope": 0.001,
                                                "critical_headway_s": 4.5}}))
refused("half a calibration", lambda d: d.update(hcm={"calibration": {"critical_headway_s": 4.5}}))
refused("negative U-turns",
        lambda d: d["scenarios"][0]["volumes"]["northbound"].update(u_turn=-1))
refused("U-turning bicycles",
        lambda d: d["approaches"]["northbound"].update(bicycles={"u_turn": 1}))
refused("an unknown project key", lambda d: d.update(project={"title": "Ring", "client": "City"}))
refused("a project number that is no text", lambda d: d.update(project={"number": 17}))
refused("notes beyond 4000 characters", lambda d: d.update(project={"notes": "n" * 4001}))
project = copy.deepcopy(base)
project["project"] = {key: "x" for key in
                      ("title", "number", "agency", "analyst", "alternative", "date", "notes")}
assert validator.is_valid(project), "the schema refuses a full project"
print(f"schema checked against {len(examples)} examples")
