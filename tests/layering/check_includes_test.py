#!/usr/bin/env python3
"""The layering check refuses includes against the layer order and lets the
downward ones through, on a small planted tree and on a copy of the real one."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from contextlib import contextmanager

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_includes.py")
REPO = os.path.abspath(os.path.join(HERE, "..", ".."))

# One header per layer; each row below plants one include into one of them.
TREE = [
    "src/core/json/json_helpers.h",
    "src/data/models/customer.h",
    "src/data/repositories/customer_repository.h",
    "src/offline/sync/sync_engine.h",
    "src/theme/pv_theme.h",
    "src/ui/views/table/pv_column.h",
    "src/widgets/badge.h",
    "src/services/push/push_service.h",
    "src/platform/tray/tray.h",
    "src/features/common/documents/doc_formats.h",
    "src/features/customers/customer_list_page.h",
    "src/features/customers/register_customers_pages.h",
    "src/features/products/product_list_page.h",
    "src/app/shell.cpp",
    "src/host/host_window.cpp",
    "src/widget_extension/widget_panel.cpp",
    "tests/support/run_task.h",
    "tools/standin/lib/standin_server.h",
]


def run_check(root):
    return subprocess.run([sys.executable, CHECK, "--root", root],
                          capture_output=True, text=True)


@contextmanager
def planted_tree(into=None, include=None):
    """A fresh small tree, with `#include <include>` added as line 2 of `into`."""
    root = tempfile.mkdtemp(prefix="pv_layering_")
    try:
        for path in TREE:
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write("#pragma once\n")
                if path == into:
                    out.write(f"#include {include}\n")
        yield root
    finally:
        shutil.rmtree(root)


class PlantedTree(unittest.TestCase):
    def test_bare_tree_passes(self):
        with planted_tree() as root:
            result = run_check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_upward_and_sideways_includes_fail(self):
        rows = [
            ("core includes ui", "src/core/json/json_helpers.h",
             '"ui/views/table/pv_column.h"', "core -> ui"),
            ("core includes models", "src/core/json/json_helpers.h",
             '"data/models/customer.h"', "core -> models"),
            ("models include repositories", "src/data/models/customer.h",
             '"data/repositories/customer_repository.h"', "models -> repositories"),
            ("repositories include offline", "src/data/repositories/customer_repository.h",
             '"offline/sync/sync_engine.h"', "repositories -> offline"),
            ("theme includes ui widgets", "src/theme/pv_theme.h",
             '"widgets/badge.h"', "theme -> ui"),
            ("ui includes the kit", "src/ui/views/table/pv_column.h",
             '"features/common/documents/doc_formats.h"', "ui -> features"),
            ("services include a feature", "src/services/push/push_service.h",
             '"features/customers/register_customers_pages.h"', "services -> features"),
            ("a feature includes the app", "src/features/customers/customer_list_page.h",
             '"app/shell.cpp"', "features -> app"),
            ("the app includes the host", "src/app/shell.cpp",
             '"host/host_window.cpp"', "app -> host"),
            ("one program includes the other", "src/host/host_window.cpp",
             '"widget_extension/widget_panel.cpp"', "other program"),
            ("platform includes models", "src/platform/tray/tray.h",
             '"data/models/customer.h"', "platform stands on core only"),
            ("ui includes platform", "src/ui/views/table/pv_column.h",
             '"platform/tray/tray.h"', "ui may not use platform"),
            ("a feature includes another's page", "src/features/products/product_list_page.h",
             '"features/customers/customer_list_page.h"', "feature products includes feature customers"),
            ("a feature includes another's registration", "src/features/products/product_list_page.h",
             '"features/customers/register_customers_pages.h"', "feature products includes feature customers"),
            ("the kit includes a feature", "src/features/common/documents/doc_formats.h",
             '"features/customers/customer_list_page.h"', "kit includes the feature customers"),
            ("the app includes a private page", "src/app/shell.cpp",
             '"features/customers/customer_list_page.h"', "private file of feature customers"),
            ("production includes a test helper", "src/app/shell.cpp",
             '"support/run_task.h"', "includes a test file"),
            ("production includes the stand-in", "src/services/push/push_service.h",
             '"standin_server.h"', "includes the stand-in"),
            ("a relative include climbs", "src/core/json/json_helpers.h",
             '"../../ui/views/table/pv_column.h"', "core -> ui"),
            ("angle brackets climb too", "src/data/models/customer.h",
             '<theme/pv_theme.h>', "models -> theme"),
        ]
        for label, into, include, why in rows:
            with self.subTest(label), planted_tree(into, include) as root:
                result = run_check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(into + ":2:", result.stdout)
                self.assertIn(why, result.stdout)

    def test_downward_includes_pass(self):
        rows = [
            ("ui includes core", "src/ui/views/table/pv_column.h", '"core/json/json_helpers.h"'),
            ("offline includes repositories", "src/offline/sync/sync_engine.h",
             '"data/repositories/customer_repository.h"'),
            ("widgets include ui", "src/widgets/badge.h", '"ui/views/table/pv_column.h"'),
            ("services include platform", "src/services/push/push_service.h", '"platform/tray/tray.h"'),
            ("platform includes core", "src/platform/tray/tray.h", '"core/json/json_helpers.h"'),
            ("a feature includes the kit", "src/features/products/product_list_page.h",
             '"features/common/documents/doc_formats.h"'),
            ("a feature includes its own files", "src/features/customers/register_customers_pages.h",
             '"features/customers/customer_list_page.h"'),
            ("a feature includes services", "src/features/customers/customer_list_page.h",
             '"services/push/push_service.h"'),
            ("the app includes a registration", "src/app/shell.cpp",
             '"features/customers/register_customers_pages.h"'),
            ("the host includes the app", "src/host/host_window.cpp", '"app/shell.cpp"'),
            ("unknown headers are not project files", "src/core/json/json_helpers.h",
             '"next_turn.moc"'),
        ]
        for label, into, include in rows:
            with self.subTest(label), planted_tree(into, include) as root:
                result = run_check(root)
                self.assertEqual(result.returncode, 0, result.stdout)

    def test_folder_without_layer_fails(self):
        with planted_tree() as root:
            os.makedirs(os.path.join(root, "src", "gadgets"))
            with open(os.path.join(root, "src", "gadgets", "gadget.h"), "w") as out:
                out.write("#pragma once\n")
            result = run_check(root)
            self.assertEqual(result.returncode, 1)
            self.assertIn("src/gadgets has no layer", result.stdout)


class RealTree(unittest.TestCase):
    """The real sources pass; one include planted low in a copy of them fails."""

    def test_real_tree_passes_and_a_planted_include_fails(self):
        result = run_check(REPO)
        self.assertEqual(result.returncode, 0, result.stdout)

        root = tempfile.mkdtemp(prefix="pv_layering_real_")
        try:
            shutil.copytree(os.path.join(REPO, "src"), os.path.join(root, "src"),
                            ignore=shutil.ignore_patterns("*.png", "*.svg", "*.ttf", "*.json"))
            target = os.path.join(root, "src", "core", "json", "json_helpers.cpp")
            with open(target) as text:
                lines = text.readlines()
            lines.insert(1, '#include "ui/views/table/pv_column.h"\n')
            with open(target, "w") as out:
                out.writelines(lines)
            result = run_check(root)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn("src/core/json/json_helpers.cpp:2: includes src/ui/views/table/pv_column.h",
                          result.stdout)
            self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
        finally:
            shutil.rmtree(root)


if __name__ == "__main__":
    unittest.main()
