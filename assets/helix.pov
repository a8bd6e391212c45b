// A finished axial-mode helix for 70 cm on its round mesh reflector, pointing at the horizon in
// the blue hour after sunset. One unit is one wavelength at the design frequency (about 0.69 m).
//
// The explanation window writes its notes in light green over the top three quarters of this
// picture and shows only its top-left 423 x 440 pixels: the sky there is kept dark and free of
// anything sharp, and the antenna stands in the band of afterglow low on the right, above the
// window's Return button and clear of every note.
#version 3.7;

global_settings {
    assumed_gamma 1.0
    max_trace_level 8
}

// ---- Design of the helix (the program's start-up proportions) ----
#declare Turns = 10;
#declare Circumference = 1.0;
#declare Diameter = Circumference / pi;
#declare Spacing = 0.24;
#declare Gap = 0.125;
#declare Wire = 0.009;         // radius of the copper tube
#declare Reflector = 1.0;      // diameter of the mesh ground plane

// ---- Camera: level with the antenna at 8 m, tilted up 16 degrees into the sky ----
camera {
    location <0, 0, 0>
    look_at <0, sin(radians(16)), cos(radians(16))>
    angle 46
    right x * 584 / 504
}

// ---- Sky: the afterglow on the horizon, through dusky violet to the deep blue of the dusk ----
// The gradient runs over the sine of the elevation; 0.10 is about 6 degrees up, the lowest
// note's bottom edge.
sky_sphere {
    pigment {
        gradient y
        color_map {
            [0.000 color rgb <1.30, 0.50, 0.14>]
            [0.030 color rgb <1.05, 0.56, 0.24>]
            [0.060 color rgb <0.78, 0.52, 0.42>]
            [0.078 color rgb <0.38, 0.33, 0.44>]
            [0.090 color rgb <0.10, 0.11, 0.29>]
            [0.100 color rgb <0.045, 0.070, 0.250>]
            [0.200 color rgb <0.028, 0.052, 0.205>]
            [0.500 color rgb <0.014, 0.028, 0.130>]
            [1.000 color rgb <0.007, 0.014, 0.075>]
        }
    }
    // the glow is strongest where the sun went down, a little left of the antenna
    pigment {
        function { max(0, 1 - 2.2 * sqrt(pow(x + 0.12, 2) + 0.15 * pow(z - 0.99, 2)) - 10 * y) }
        color_map {
            [0.0 color rgbt <1.0, 0.45, 0.15, 1.0>]
            [1.0 color rgbt <1.0, 0.45, 0.15, 0.55>]
        }
    }
    // soft banks of high cloud, darker than the sky behind them
    pigment {
        bozo
        turbulence 0.35
        octaves 4
        color_map {
            [0.00 color rgbt <0.02, 0.03, 0.09, 1.00>]
            [0.45 color rgbt <0.02, 0.03, 0.09, 1.00>]
            [0.70 color rgbt <0.035, 0.035, 0.10, 0.55>]
            [1.00 color rgbt <0.05, 0.04, 0.11, 0.35>]
        }
        scale <0.55, 0.06, 0.30>
    }
    // low streaks of cirrus whose undersides still catch the sunset, fading out higher up
    pigment {
        gradient y
        pigment_map {
            [0.00 color rgbt 1]
            [0.09 wrinkles turbulence 0.5 octaves 5
                color_map {
                    [0.00 color rgbt 1]
                    [0.55 color rgbt 1]
                    [0.80 color rgbt <0.16, 0.06, 0.12, 0.80>]
                    [1.00 color rgbt <0.18, 0.07, 0.13, 0.70>]
                }
                scale <0.8, 0.03, 0.2> rotate y * 8]
            [0.30 wrinkles turbulence 0.5 octaves 5
                color_map {
                    [0.00 color rgbt 1]
                    [0.60 color rgbt 1]
                    [0.85 color rgbt <0.07, 0.05, 0.13, 0.85>]
                    [1.00 color rgbt <0.08, 0.06, 0.14, 0.80>]
                }
                scale <0.8, 0.03, 0.2> rotate y * 8]
            [0.45 color rgbt 1]
        }
    }
}

// The afterglow lights the antenna from behind; the dusk sky fills in from the camera's side.
light_source { <-300, 8, 2000> color rgb <1.0, 0.58, 0.30> * 1.4 }
light_source { <200, 300, -400> color rgb <0.30, 0.36, 0.60> * 0.55 shadowless }
light_source { <-40, 20, -60> color rgb <0.55, 0.45, 0.42> * 0.35 shadowless }

// A dark line of distant trees on the horizon, and the field below it.
plane {
    y, -9
    texture { pigment { color rgb <0.015, 0.018, 0.012> } finish { ambient 0 diffuse 0.3 } }
}
box {   // the ground under the trees, so no sky shows beneath them
    <-1e5, -9, 600>, <1e5, 4, 1e5>
    texture { pigment { color rgb <0.008, 0.010, 0.008> } finish { ambient 0 diffuse 0.2 } }
}
height_field {
    function 256, 16 { pigment { bozo turbulence 0.8 color_map { [0 rgb 0.55] [1 rgb 1] } scale <0.03, 1, 0.5> } }
    smooth
    scale <4000, 22, 800>
    translate <-2000, -9, 600>
    texture { pigment { color rgb <0.008, 0.010, 0.008> } finish { ambient 0 diffuse 0.2 } }
}

// ---- Materials ----
#declare Copper = texture {
    pigment { color rgb <0.90, 0.50, 0.28> }
    finish {
        ambient 0.04 diffuse 0.55 specular 0.8 roughness 0.008 metallic
        reflection { 0.35 metallic }
    }
}
#declare Galvanised = texture {
    pigment { color rgb <0.55, 0.57, 0.60> }
    finish { ambient 0.03 diffuse 0.65 specular 0.35 roughness 0.04 metallic reflection { 0.08 } }
}
#declare GreyPVC = texture {   // the support boom and its spacers
    pigment { color rgb <0.42, 0.43, 0.44> }
    finish { ambient 0.04 diffuse 0.7 specular 0.25 roughness 0.05 }
}

// ---- The helix, its axis along +y, the reflector at y = 0 ----
#declare Points = Turns * 36;
#declare HelixWire = sphere_sweep {
    linear_spline
    Points + 1,
    #for (I, 0, Points)
        #local A = 2 * pi * I / 36;
        <Diameter / 2 * cos(A), Gap + Spacing * I / 36, Diameter / 2 * sin(A)>, Wire
    #end
    texture { Copper }
}

#declare Feed = union {
    cylinder { <Diameter / 2, -0.02, 0>, <Diameter / 2, Gap, 0>, Wire }
    cylinder { <Diameter / 2, -0.07, 0>, <Diameter / 2, -0.005, 0>, 0.022 texture { Galvanised } }
    texture { Copper }
}

#declare Boom = union {
    cylinder { <0, -0.04, 0>, <0, Gap + Spacing * Turns + 0.04, 0>, 0.026 }
    // a spacer every turn, from the boom out to the wire
    #for (I, 1, Turns)
        #local A = 2 * pi * I;
        #local H = Gap + Spacing * I;
        cylinder { <0, H, 0>, <(Diameter / 2 - Wire) * cos(A), H, (Diameter / 2 - Wire) * sin(A)>, 0.006 }
    #end
    texture { GreyPVC }
}

// A round reflector of welded mesh: rings and spokes inside an aluminium rim.
#declare Mesh = union {
    #for (R, 0.06, Reflector / 2, 0.055)
        torus { R, 0.0035 }
    #end
    #for (I, 0, 23)
        cylinder { <0, 0, 0>, <Reflector / 2, 0, 0>, 0.0035 rotate y * I * 15 }
    #end
    torus { Reflector / 2, 0.011 }
    cylinder { <0, -0.02, 0>, <0, 0.0, 0>, 0.06 }
    texture { Galvanised }
}

#declare HelixAntenna = union {
    object { HelixWire }
    object { Feed }
    object { Boom }
    object { Mesh }
}

// ---- Placed: the reflector 12.2 units away and 1 up, the helix pointing left and a little
// towards the camera, level with the horizon ----
#declare ReflectorCentre = <2.372, 0.988, 11.926>;
#declare Tip = <0.047, 0.907, 10.944>;
#declare Axis = vnormalize(Tip - ReflectorCentre);
// Turns the antenna's own +y onto Axis without mirroring it, so the winding keeps its sense.
#declare Side = vnormalize(vcross(Axis, z));
#declare Third = vcross(Side, Axis);

union {
    object { HelixAntenna }
    // the arm behind the reflector, to the mast clamp
    cylinder { <0, -0.02, 0>, <0, -0.20, 0> 0.024 texture { Galvanised } }
    matrix <Side.x, Side.y, Side.z, Axis.x, Axis.y, Axis.z, Third.x, Third.y, Third.z, 0, 0, 0>
    translate ReflectorCentre
}
cylinder {
    ReflectorCentre - 0.20 * Axis - <0, 12, 0>, ReflectorCentre - 0.20 * Axis + <0, 0.05, 0>, 0.034
    texture { Galvanised }
}
