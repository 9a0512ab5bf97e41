# Writes the sample dialogue's input and the program's expected output, from
# the project's texts TEXTE, into the files "eingabe" and "erwartet" of the
# current folder. Run with -P.
cmake_minimum_required(VERSION 3.25)
include("${TEXTE}")
file(WRITE eingabe "${beispielEingabe}")
file(WRITE erwartet "${beispielAusgabe}")
