"""JSON output that keeps short lists (points, stacks) on one line, so the data files read well."""
import json
import re

_SHORT_LIST = re.compile(r"\[\s*([^\[\]{}]*?)\s*\]", re.S)


def dumps(data):
    text = json.dumps(data, indent=1)
    return _SHORT_LIST.sub(lambda m: "[" + re.sub(r",\s+", ", ", m.group(1)) + "]", text) + "\n"
