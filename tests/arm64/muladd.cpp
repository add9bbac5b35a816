// Compiled apart from its caller, with the build's flags, so that only those flags decide whether
// the multiply and the add are fused.
double muladd(double a, double b, double c) { return a * b + c; }
float muladdf(float a, float b, float c) { return a * b + c; }
