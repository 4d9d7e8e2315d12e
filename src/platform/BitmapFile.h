#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Windows bitmaps (BMP) read whole. Qt's reader takes a bitmap that ends
// before its last row and shows the missing rows black; these refuse it.

// The picture of a bitmap file; a null image when the file is missing,
// cannot be read, holds no bitmap or ends before the pixels that its header
// promises.
QImage readBitmapFile(const QString &fileName);

// The same for the bytes of a bitmap file.
QImage bitmapFromData(const QByteArray &data);
