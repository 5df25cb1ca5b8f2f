#!/usr/bin/python3
"""Prints what a screen reader finds of one application over AT-SPI.

    atspi-tree.py APPLICATION

One line per object, depth-first, showing objects only: the window it is
in, its role, name, description and states, separated by tabs, for example

    Paxlet – Verlauf<TAB>list item<TAB>Text, vor 2 Sekunden: …<TAB>1 von 3<TAB>focused,selected

Lists of more than 200 children are cut there. Exits with 1 when the
application is not on the bus.
"""
import sys

import pyatspi

SHOWN_STATES = ("focused", "selected", "checked", "showing", "focusable", "selectable")


def states(accessible):
    names = [pyatspi.stateToString(s) for s in accessible.getState().getStates()]
    return ",".join(s for s in SHOWN_STATES if s in names)


def flat(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def walk(accessible, window):
    for index in range(min(accessible.childCount, 200)):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        where = window if window is not None else flat(child.name)
        print("\t".join([where, child.getRoleName(), flat(child.name), flat(child.description), states(child)]))
        walk(child, where)


def main():
    sys.stdout.reconfigure(encoding="utf-8")
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == sys.argv[1]:
            walk(application, None)
            return 0
    return 1


sys.exit(main())
