#pragma once

#include <QImage>
#include <QString>

// The picture of a Windows bitmap file (BMP), read whole; a null image when
// the file is missing, cannot be read, holds no bitmap or ends before the
// pixels that its header promises (Qt's reader takes such a file and shows
// the missing rows black).
QImage readBitmapFile(const QString &fileName);
