"""The police car of the menu tableau: a low saloon in navy and white with
its light bar (one blue, one red lamp), parked beside the hero."""
from lib import *
from prefabs import WHITE, DARK

NAVY = (0.11, 0.16, 0.33)
GLASS = (0.55, 0.7, 0.82)
LAMP_BLUE = (0.2, 0.45, 1.0)
LAMP_RED = (0.95, 0.2, 0.2)
TYRE = (0.08, 0.08, 0.09)

def car():
    kids = [box("Body", (0, 0.55, 0), (1.9, 0.6, 4.2), NAVY),
            box("Doors", (0, 0.6, 0.1), (1.94, 0.34, 1.9), WHITE),
            box("Cabin", (0, 1.08, -0.2), (1.7, 0.5, 2.1), WHITE),
            box("Windscreen", (0, 1.08, 0.87), (1.6, 0.42, 0.06), GLASS, rot=(-25, 0, 0)),
            box("RearWindow", (0, 1.08, -1.27), (1.6, 0.42, 0.06), GLASS, rot=(25, 0, 0)),
            box("Bar", (0, 1.38, -0.2), (1.2, 0.1, 0.3), DARK),
            box("LampBlue", (-0.35, 1.5, -0.2), (0.42, 0.16, 0.26), LAMP_BLUE),
            box("LampRed", (0.35, 1.5, -0.2), (0.42, 0.16, 0.26), LAMP_RED),
            box("Bumper", (0, 0.32, 2.12), (1.9, 0.2, 0.1), DARK)]
    for name, x, z in (("WheelFL", -0.9, 1.35), ("WheelFR", 0.9, 1.35), ("WheelBL", -0.9, -1.35), ("WheelBR", 0.9, -1.35)):
        kids.append(box(name, (x, 0.35, z), (0.35, 0.7, 0.7), TYRE, shape="cylinder", rot=(0, 0, 90)))
    return {"root": obj("PoliceCar", rot=(0, 160, 0), children=kids)}

def build():
    write("prefabs/police_car.json", car())
