#!/usr/bin/env python3
"""Runs the .clang-tidy checks on every project source of a build's compilation database.

Files are selected by their path relative to the repository root, and the header filter is the root's escaped path,
so no folder name above the checkout changes what is checked. A file's result is kept in the ccache folder under a
key made of everything clang-tidy reads: the clang-tidy version, the text of each .clang-tidy from the source's
folder up to the root, the compile command and the content of every file the source includes (paths below the root
and the build folder written relative to them, so clones in other folders share results). Results not used for
KEEP_DAYS days are removed. Each distinct finding is printed once, also when several sources include
the header it is in. Fails when a check finds something or when no file was checked.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

# The project folders whose sources and headers are checked, relative to the root.
PROJECT_FOLDERS = ("support", "fnatlas", "installer", "registration", "apps", "hookpoints", "ident", "calltrace",
                   "platform", "delivery")
CLANG_TIDY = "clang-tidy-19"
# Bumped when what a kept result means changes.
CACHE_FORMAT = "1"
KEEP_DAYS = 30


def parse_arguments(root):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(root, "build"), help="the build folder (default: build)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count(), help="parallel clang-tidy runs")
    parser.add_argument("--cache", help="folder of kept results (default: clang-tidy/ in the ccache folder)")
    return parser.parse_args()


def default_cache_folder():
    try:
        ccache_dir = subprocess.run(["ccache", "-k", "cache_dir"], capture_output=True, text=True,
                                    check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        ccache_dir = os.path.join(os.path.expanduser("~"), ".cache", "ccache")
    return os.path.join(ccache_dir, "clang-tidy")


def project_sources(database, root, build):
    """The database's entries for project sources, one per file, in database order."""
    selected = {}
    real_root, real_build = os.path.realpath(root), os.path.realpath(build)
    for entry in database:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        real = os.path.realpath(path)
        if os.path.commonpath([real, real_root]) != real_root or os.path.commonpath([real, real_build]) == real_build:
            continue
        if os.path.relpath(real, real_root).split(os.sep)[0] in PROJECT_FOLDERS:
            selected.setdefault(path, entry)
    return selected


class Relocator:
    """Writes the root and build folder paths as placeholders and back, so results do not depend on them."""

    def __init__(self, root, build):
        # The longer path first: the build folder usually lies below the root.
        self.pairs = sorted([(build, "@BUILD@"), (root, "@ROOT@")], key=lambda pair: -len(pair[0]))

    def hide(self, text):
        for path, placeholder in self.pairs:
            text = text.replace(path, placeholder)
        return text

    def show(self, text):
        for path, placeholder in reversed(self.pairs):
            text = text.replace(placeholder, path)
        return text


def header_filters(root, build):
    """clang-tidy's filters: the project folders' headers are checked, the build's generated ones are not."""
    folders = "|".join(PROJECT_FOLDERS)
    generated = os.path.join(build, "generated", "include")
    return [f"-header-filter=^{re.escape(root)}/({folders})/", f"-exclude-header-filter=^{re.escape(generated)}/"]


class Linter:
    def __init__(self, root, build, cache):
        self.root = root
        self.build = build
        self.cache = cache
        self.relocator = Relocator(root, build)
        self.tidy_arguments = header_filters(root, build)
        version = subprocess.run([CLANG_TIDY, "--version"], capture_output=True, text=True, check=True).stdout
        # The filters hold the folders escaped, which the relocator does not find: the key takes them made of the
        # placeholders instead.
        self.common_key = "\0".join([CACHE_FORMAT, version, " ".join(header_filters("@ROOT@", "@BUILD@"))])
        self.file_hashes = {}

    def content_hash(self, path):
        known = self.file_hashes.get(path)
        if known is None:
            with open(path, "rb") as file:
                known = hashlib.sha256(file.read()).hexdigest()
            self.file_hashes[path] = known
        return known

    def included_files(self, entry):
        """Every file the compile command reads, from the compiler's dependency list."""
        command = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        compiler, arguments = command[0], command[1:]
        # The object and dependency-file options of the build give way to a dependency list on standard output.
        kept = []
        skip = False
        for argument in arguments:
            if skip:
                skip = False
            elif argument in ("-o", "-MF", "-MT", "-MQ"):
                skip = True
            elif argument not in ("-c", "-MD", "-MMD"):
                kept.append(argument)
        result = subprocess.run([compiler, *kept, "-M", "-MF", "-"], cwd=entry["directory"], capture_output=True,
                                text=True)
        rule = result.stdout.replace("\\\n", " ")
        rule = rule.split(":", 1)[1] if ":" in rule else ""
        paths = [path.replace("\\ ", " ") for path in re.findall(r"(?:\\ |\S)+", rule)]
        # Without a list there is no key: the source is checked and its result not kept.
        if result.returncode != 0 or not paths:
            return None, command
        return [os.path.normpath(os.path.join(entry["directory"], path)) for path in paths], command

    def configurations(self, path):
        """The .clang-tidy files that apply to the source, from its folder up to the root."""
        found = []
        folder = os.path.dirname(path)
        while os.path.commonpath([folder, self.root]) == self.root:
            candidate = os.path.join(folder, ".clang-tidy")
            if os.path.exists(candidate):
                found.append(candidate)
            folder = os.path.dirname(folder)
        return found

    def key(self, path, entry):
        files, command = self.included_files(entry)
        if files is None:
            return None
        parts = [self.common_key, self.relocator.hide(path), self.relocator.hide(" ".join(command))]
        for configuration in self.configurations(path):
            parts.append(self.relocator.hide(configuration) + "=" + self.content_hash(configuration))
        for file in sorted(set(files)):
            parts.append(self.relocator.hide(file) + "=" + self.content_hash(file))
        return hashlib.sha256("\0".join(parts).encode()).hexdigest()

    def lint(self, path, entry):
        """(exit status, output, whether the result was kept from an earlier run)."""
        key = self.key(path, entry)
        kept_file = os.path.join(self.cache, key[:2], key) if key else None
        if kept_file and os.path.exists(kept_file):
            with open(kept_file, encoding="utf-8") as kept:
                result = json.load(kept)
            os.utime(kept_file)
            return result["status"], self.relocator.show(result["output"]), True
        run = subprocess.run([CLANG_TIDY, "-p", self.build, "--quiet", *self.tidy_arguments, path],
                             capture_output=True, text=True)
        output = run.stdout + run.stderr
        # A run ended by a signal (a crash, the machine's memory) says nothing about the source.
        if kept_file and run.returncode >= 0:
            os.makedirs(os.path.dirname(kept_file), exist_ok=True)
            with tempfile.NamedTemporaryFile("w", encoding="utf-8", dir=os.path.dirname(kept_file),
                                             delete=False) as temporary:
                json.dump({"status": run.returncode, "output": self.relocator.hide(output)}, temporary)
            os.replace(temporary.name, kept_file)
        return run.returncode, output, False

    def remove_unused_results(self):
        oldest = time.time() - KEEP_DAYS * 24 * 3600
        for folder, _, files in os.walk(self.cache):
            for name in files:
                kept_file = os.path.join(folder, name)
                if os.path.getmtime(kept_file) < oldest:
                    os.remove(kept_file)


FINDING = re.compile(r"^\S.*:\d+:\d+: (error|warning): ")
NOISE = re.compile(r"^(\d+ (warnings?|errors?)( and \d+ errors?)? generated\.|Suppressed \d+ warnings .*|"
                   r"Use -header-filter=.*|Error while processing .*)$")


def findings(output):
    """The output's findings, each with its notes and source lines, in order."""
    blocks = []
    for line in output.splitlines():
        if FINDING.match(line):
            blocks.append([line])
        elif blocks and not NOISE.match(line):
            blocks[-1].append(line)
    return ["\n".join(block) for block in blocks]


def main():
    # The root as the build scripts name it (not resolved), the way the compile commands name the sources.
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    arguments = parse_arguments(root)
    build = os.path.abspath(arguments.build)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as database_file:
        sources = project_sources(json.load(database_file), root, build)
    if not sources:
        print(f"lint: no project source in {build}/compile_commands.json", file=sys.stderr)
        return 1
    linter = Linter(root, build, arguments.cache or default_cache_folder())

    failed = []
    seen = set()
    kept_count = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, arguments.jobs)) as pool:
        runs = {path: pool.submit(linter.lint, path, entry) for path, entry in sources.items()}
        for path, run in runs.items():
            status, output, kept = run.result()
            kept_count += kept
            if status != 0:
                failed.append(path)
            found = findings(output)
            for finding in found:
                if finding not in seen:
                    seen.add(finding)
                    print(finding)
            if status != 0 and not found:
                print(f"{path}: clang-tidy failed (status {status}):\n{output}")
    linter.remove_unused_results()
    print(f"lint: {len(sources)} files checked ({kept_count} results kept from earlier runs), "
          f"{len(seen)} findings, {len(failed)} files failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
