#include "base/NumberFormat.h"

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A finite number as decimal digits: the first digit stands at 10^exponent.
// No trailing zeros are kept; zero has no digits at all.
struct DecimalDigits
{
    bool negative = false;
    QByteArray digits;
    int exponent = 0;
};

void dropTrailingZeros(DecimalDigits &d)
{
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
}

DecimalDigits toDecimalDigits(double x)
{
    // 17 significant digits tell every double apart, so rounding from them
    // rounds the value itself. QByteArray::number ignores the C locale.
    const QByteArray text = QByteArray::number(std::fabs(x), 'e', 16);
    const qsizetype e = text.indexOf('e');
    DecimalDigits d;
    d.negative = std::signbit(x);
    d.exponent = text.mid(e + 1).toInt();
    d.digits = text.left(e);
    d.digits.replace('.', QByteArray());
    dropTrailingZeros(d);
    return d;
}

// Keeps `count` significant digits, a half rounded away from zero. A count of
// 0 rounds at the position just above the first digit.
void roundDigits(DecimalDigits &d, int count)
{
    if (count >= d.digits.size())
        return;
    if (count < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits.at(count) >= '5';
    d.digits.truncate(count);
    if (up) {
        qsizetype i = d.digits.size() - 1;
        while (i >= 0 && d.digits.at(i) == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.prepend('1');
            ++d.exponent;
        }
    }
    dropTrailingZeros(d);
}

QString signPrefix(const DecimalDigits &d)
{
    return d.negative && !d.digits.isEmpty() ? QStringLiteral("-") : QString();
}

// Positional notation with at least `decimals` decimals.
QString positional(const DecimalDigits &d, int decimals)
{
    const QString digits = QString::fromLatin1(d.digits);
    QString whole = QStringLiteral("0");
    QString fraction;
    if (!digits.isEmpty() && d.exponent >= 0) {
        whole = digits.left(d.exponent + 1).leftJustified(d.exponent + 1, QLatin1Char('0'));
        fraction = digits.mid(d.exponent + 1);
    } else if (!digits.isEmpty()) {
        fraction = QString(-d.exponent - 1, QLatin1Char('0')) + digits;
    }
    fraction = fraction.leftJustified(decimals, QLatin1Char('0'));
    return signPrefix(d) + whole + (fraction.isEmpty() ? QString() : QLatin1Char(',') + fraction);
}

QString scientific(const DecimalDigits &d)
{
    const QString digits = QString::fromLatin1(d.digits);
    QString mantissa = digits.left(1);
    if (digits.size() > 1)
        mantissa += QLatin1Char(',') + digits.mid(1);
    return signPrefix(d) + mantissa + QLatin1Char('E') + QString::number(d.exponent);
}

QString nonFiniteText(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    return x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

} // namespace

QString formatGeneral(double x)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    DecimalDigits d = toDecimalDigits(x);
    roundDigits(d, 15);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    // Below 0.00001 the first digit stands at 10^-6 or further right; 16 digits
    // before the separator put it at 10^15.
    if (d.exponent < -5 || d.exponent >= 15)
        return scientific(d);
    return positional(d, 0);
}

QString formatFixed(double x, int decimals)
{
    if (!std::isfinite(x))
        return nonFiniteText(x);
    decimals = std::max(decimals, 0);
    DecimalDigits d = toDecimalDigits(x);
    // Round once, at whichever comes first: the 8th significant digit or the last decimal shown.
    roundDigits(d, std::min(8, d.exponent + 1 + decimals));
    return positional(d, decimals);
}

int roundToInt(double x)
{
    // The default rounding mode sends a half to the even neighbour.
    return int(std::clamp(std::nearbyint(x), double(INT_MIN), double(INT_MAX)));
}
