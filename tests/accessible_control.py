#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads or sets a control of a running program as a screen reader does, through AT-SPI:
#   accessible_control.py PID NAME          prints role, description, value, minimum and maximum, one a line
#   accessible_control.py PID NAME VALUE    sets the control's value
# Exits 1 while the program or its control is not on the accessibility bus yet.
import sys

import pyatspi


def find(accessible, name):
    if accessible.name == name and accessible.getRoleName() != "application":
        return accessible
    for child in accessible:
        found = child and find(child, name)
        if found:
            return found
    return None


def main():
    pid, name = int(sys.argv[1]), sys.argv[2]
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != pid:
            continue
        control = find(application, name)
        if control is None:
            return 1
        try:
            value = control.queryValue()
        except NotImplementedError:
            value = None
        if len(sys.argv) > 3:
            if value is None:
                return 1
            value.currentValue = float(sys.argv[3])
            return 0
        print(control.getRoleName())
        print(control.description)
        if value is not None:
            print(value.currentValue, value.minimumValue, value.maximumValue, sep="\n")
        return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
