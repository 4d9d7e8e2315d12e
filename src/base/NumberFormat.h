#pragma once

#include <QString>

// Numbers as the program writes them for users and statements: decimal comma,
// no thousands separator, whatever the machine's locale is.

// The shortest text of x rounded to 15 significant digits: 2 -> "2", 0.1 -> "0,1",
// 1.5e-6 -> "1,5E-6". The exponent form is used below 0.00001 in magnitude and
// for more than 15 digits before the separator.
QString formatGeneral(double x);

// x rounded to 8 significant digits (a half away from zero) and shown with
// exactly `decimals` decimals: formatFixed(1.5, 2) -> "1,50".
QString formatFixed(double x, int decimals);

// x rounded to a whole number, a half to the even neighbour (2.5 -> 2,
// 3.5 -> 4), held within the range of int.
int roundToInt(double x);
