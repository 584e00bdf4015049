/*
 * Finds QR codes in a QImage with ZXing: the picture is turned to 8-bit gray, wrapped in a view
 * and searched in rotated positions too.
 */
#include "qr_decoder.h"

// Result::text() as UTF-8 (the library's own transition switch).
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace quorvi {

QStringList decodeQrTexts(const QImage &image)
{
    if (image.isNull()) {
        return {};
    }
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view borrows the pixels, so `gray` must outlive the read. The stride is passed because
    // QImage pads rows to 4 bytes: a width of 101 takes 104.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    hints.setTryRotate(true);

    QStringList texts;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (!result.isValid()) {
            continue;
        }
        const std::string text = result.text();
        if (!text.empty()) {
            texts.append(QString::fromStdString(text));
        }
    }
    return texts;
}

} // namespace quorvi
