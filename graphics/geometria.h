// Degrees and radians, distance in space, rotation in the plane. Compute only, draw nothing.
#pragma once

float grad_rad(float gradi);
float rad_grad(float radianti);

// Distance between (x1, y1, h1) and (x2, y2, h2).
float distanza(float x1, float y1, float h1, float x2, float y2, float h2);

// (x, y) turned about (x0, y0) by angle degrees, from +x towards +y (clockwise on the screen).
// Writes x1, then y1: when they are one variable it ends holding the y result.
void rotax(float x, float y, float x0, float y0, float angle, float& x1, float& y1);
