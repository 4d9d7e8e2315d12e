#include "platform/BitmapFile.h"

#include <QFile>
#include <QtEndian>
#include <cstdlib>
#include <limits>

namespace {

// The file header: "BM", the file's size, two reserved words and where the
// pixels begin; then the picture's header, which begins with its own size.
constexpr qsizetype fileHeaderSize = 14;
constexpr qsizetype pixelOffsetAt = 10;
// The oldest picture header (OS/2) holds width, height, planes and bits per
// pixel in 16 bits each; the later ones (40 bytes and more) in 32 bits, then
// the compression and the size of the pixel data.
constexpr quint32 coreHeaderSize = 12;
constexpr quint32 infoHeaderSize = 40;
// Compressions whose rows the header measures: none and bit fields; the
// run-length ones give the size of their data instead.
constexpr quint32 rle8 = 1, rle4 = 2;

template <typename T>
T at(const QByteArray &data, qsizetype offset)
{
    return qFromLittleEndian<T>(data.constData() + offset);
}

// How many bytes of pixels the headers promise; -1 when they cannot be read.
qint64 promisedPixelBytes(const QByteArray &data)
{
    if (data.size() < fileHeaderSize + 4 || !data.startsWith("BM"))
        return -1;
    const quint32 headerSize = at<quint32>(data, fileHeaderSize);
    const qsizetype header = fileHeaderSize + 4;
    if (headerSize == coreHeaderSize && data.size() >= fileHeaderSize + coreHeaderSize) {
        const qint64 width = at<quint16>(data, header);
        const qint64 height = at<quint16>(data, header + 2);
        const qint64 bitsPerPixel = at<quint16>(data, header + 6);
        return (width * bitsPerPixel + 31) / 32 * 4 * height;
    }
    if (headerSize < infoHeaderSize || data.size() < fileHeaderSize + infoHeaderSize)
        return -1;
    const qint64 width = std::llabs(at<qint32>(data, header));
    const qint64 height = std::llabs(at<qint32>(data, header + 4));
    const qint64 bitsPerPixel = at<quint16>(data, header + 10);
    const quint32 compression = at<quint32>(data, header + 12);
    if (compression == rle8 || compression == rle4)
        return at<quint32>(data, header + 16);
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    // More than any file can hold, without running over.
    if (rowBytes > 0 && height > std::numeric_limits<qint64>::max() / rowBytes)
        return std::numeric_limits<qint64>::max();
    return rowBytes * height;
}

QImage bitmapFromData(const QByteArray &data)
{
    const qint64 pixels = promisedPixelBytes(data);
    if (pixels < 0)
        return {};
    const qint64 pixelOffset = at<quint32>(data, pixelOffsetAt);
    if (pixelOffset > data.size() || pixels > data.size() - pixelOffset)
        return {};
    return QImage::fromData(data, "BMP");
}

} // namespace

QImage readBitmapFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return bitmapFromData(file.readAll());
}
