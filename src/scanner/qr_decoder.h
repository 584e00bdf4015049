#pragma once

#include <QImage>
#include <QStringList>

namespace quorvi {

// The texts of the QR codes found in `image`, in the order the reader reports them. Codes that
// could not be read cleanly and codes without text are left out. Blocking: call it on a worker.
QStringList decodeQrTexts(const QImage &image);

} // namespace quorvi
