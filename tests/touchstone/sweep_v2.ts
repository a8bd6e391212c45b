! A version 2 file of the same sweep
[Version] 2.0
# MHz S RI R 75
[Number of Ports] 1
[Number of Frequencies] 5
[Reference]
50
[Begin Information]
! notes for other programs
[End Information]
[Network Data]
420 0.41116751269 0.243654822335
427.5 0.201331114809 0.166389351082
435 0.021113243762 0.0383877159309
442.5 -0.0161514600492 -0.192533960851
450 0.0582191780822 -0.428082191781
[End]
