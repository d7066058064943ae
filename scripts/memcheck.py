#!/usr/bin/env python3
"""Runs each compiled unit and window test program that ctest lists (its JSON
on standard input) under valgrind's memcheck; see scripts/memcheck."""
import json, os, pathlib, subprocess, sys

source = pathlib.Path.cwd()
build = source / "build" / "debug"
logs = build / "memcheck"
logs.mkdir(exist_ok=True)
valgrind = [
    "valgrind", "--tool=memcheck", "--leak-check=full", "--errors-for-leak-kinds=definite",
    "--error-exitcode=1", "--num-callers=40", "--gen-suppressions=all",
    "--suppressions=" + str(source / "tests" / "valgrind.supp"),
]

failed, ran = [], 0
for test in json.load(sys.stdin)["tests"]:
    name, command = test["name"], test.get("command") or []
    props = {p["name"]: p["value"] for p in test.get("properties", [])}
    # Only our own compiled test programs: a test that drives a script would
    # put the shell and the compiler under valgrind instead.
    if not command or not command[0].startswith(str(build) + os.sep):
        print(f"skip  {name} (not a test program of this build)")
        continue
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for item in props.get("ENVIRONMENT", []):
        key, _, value = item.partition("=")
        env[key] = value
    log = logs / f"{name}.valgrind.log"
    out = logs / f"{name}.out.log"
    with open(out, "w") as stdout:
        rc = subprocess.call(valgrind + ["--log-file=" + str(log)] + command,
                             cwd=props.get("WORKING_DIRECTORY", str(build)), env=env,
                             stdout=stdout, stderr=subprocess.STDOUT)
    ran += 1
    text = log.read_text(errors="replace")
    summary = [l.split("==", 2)[-1].strip() for l in text.splitlines()
               if "ERROR SUMMARY" in l or "definitely lost:" in l]
    memory_clean = "ERROR SUMMARY: 0 errors" in text
    if rc == 0:
        verdict = "ok    "
    elif memory_clean:
        verdict = "FAIL  (test failed under valgrind, no memory finding) "
    else:
        verdict = "FAIL  (memory error or definite leak) "
    print(verdict + name + "  " + "; ".join(summary), flush=True)
    if rc != 0:
        failed.append(name)
        sys.stdout.write(out.read_text(errors="replace")[-4000:])
        if not memory_clean:
            sys.stdout.write(text)

if ran == 0:
    sys.exit("memcheck: no test program found")
print(f"{ran - len(failed)} passed, {len(failed)} failed")
sys.exit(1 if failed else 0)
