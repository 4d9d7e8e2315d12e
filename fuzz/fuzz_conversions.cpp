// The tolerant readers of typed numbers and dates, the reader of stored dates
// and of an account's paper-size list, and the decoding of a stored date
// number, which may be anything a damaged database holds.
//
// Input: the text.

#include "FuzzSupport.h"

#include "base/DateTime.h"
#include "base/Errors.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"

namespace {

// The date lies in the years the program can show.
void requireShowable(TDateTime date, const QString &input)
{
    try {
        decodeDateTime(date);
    } catch (const ConversionError &) {
        fuzzFailure(QStringLiteral("the date %1 read from '%2' cannot be shown").arg(date).arg(input));
    }
}

template <typename Reader>
void readTolerated(Reader read)
{
    try {
        read();
    } catch (const ConversionError &) {
        // the message the user sees
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(inputBytes(data, size));

    readTolerated([&] { formatGeneral(strToDouble(text)); });
    readTolerated([&] { formatFixed(strToDouble(text), 2); });
    readTolerated([&] { strToInteger(text); });
    readTolerated([&] { getIDFromString(text); });
    requireShowable(strToDatum(text), text); // an unreadable date is today
    requireShowable(strToPastDatum(text), text);
    readTolerated([&] { requireShowable(strToDateTime(text), text); });

    TDateTime stored = zeroDate;
    if (fromIsoText(text, stored))
        requireShowable(stored, text);

    KontoFormatArray<int> ids, werte;
    readTolerated([&] { parseIDListe(text, ids, werte); });

    // A date column holding a number.
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    if (isNumber) {
        readTolerated([&] { getMonthDiff(number, encodeDate(2006, 1, 1)); });
        readTolerated([&] { dateToString(QStringLiteral("dd.mm.yyyy hh:nn:ss"), number); });
        readTolerated([&] { toIsoText(number); });
    }
    return 0;
}
