#pragma once
// Sizes for hash tables.

// The smallest odd number at least n that no odd prime up to 1597 below its square
// root divides: a prime for every n up to 2550409 (1597 squared); 1 for n of 0 or 1
// and 3 for n = 2.
int GetPrimeNumber(int n);
