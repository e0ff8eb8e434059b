#pragma once
// Standard output for the programs that print their result there. The C library's stream
// flags a write that failed but forgets why, and a program that ends without looking says
// nothing at all. So a program takes standard output over before it prints: printf and
// std::cout then write through a stream whose writes keep the reason of the first that
// failed. It ends by closing standard output, which tells whether all it printed was
// written. A terminal is left to the C library: a person reads what reaches it, and
// programs ask it whether it shows colours.

// Before anything is printed.
void TakeOverStandardOutput();
// Writes what is pending; false when anything printed so far was not written.
bool FlushStandardOutput();
// Flushes and closes standard output, the last thing a program does. When what was
// printed was not all written, says so on standard error as
// "<program>: cannot write the output: <reason>" and gives 1 in place of a `status` of 0;
// otherwise gives `status`.
int CloseStandardOutput(const char* program, int status);
