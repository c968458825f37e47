// Defines a single global int, zero at start, without any functions.
int zelmie_placeholder = 0;
