/*
 * Turns the raw bytes of a settings file into text, or into nothing when they cannot be read as
 * such. The byte-order mark chooses the path: UTF-16 and UTF-32 are decoded strictly, while other
 * data is tried as UTF-8 and then taken as Windows-1252. Marks still leading the decoded text are
 * cut off last, for both paths.
 */
#include "base/TextDecoding.h"

#include "base/StorableText.h"

#include <QStringDecoder>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unused codes
// stay as the control characters of the same value.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = (byte >= 0x80 && byte <= 0x9F) ? QChar(windows1252High[byte - 0x80]) : QChar(byte);
    }
    return text;
}

} // namespace

std::optional<QString> decodeSettingsText(const QByteArray &bytes)
{
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    const std::optional<QStringConverter::Encoding> marked = QStringConverter::encodingForData(bytes);
    QString text;
    if (marked && *marked != QStringConverter::Utf8) {
        QStringDecoder decoder(*marked, QStringDecoder::Flag::Stateless);
        text = decoder.decode(bytes);
        if (decoder.hasError() || hasUnpairedSurrogate(text))
            return std::nullopt;
    } else {
        QByteArrayView body = bytes;
        // Marks are removed as bytes, since the Windows-1252 fallback would turn each into three
        // visible characters.
        while (body.startsWith(utf8Mark))
            body = body.sliced(utf8Mark.size());
        // Checked before decoding because NUL is valid UTF-8 and would raise no error there.
        if (body.contains('\0'))
            return std::nullopt;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(body);
        // A lone byte 0xE4 fails as UTF-8 and becomes "ä" here.
        if (utf8.hasError())
            text = fromWindows1252(body);
    }
    qsizetype marks = 0;
    while (marks < text.size() && text.at(marks) == QChar::ByteOrderMark)
        ++marks;
    return text.sliced(marks);
}
