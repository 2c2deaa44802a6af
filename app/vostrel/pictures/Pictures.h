#pragma once

#include "PictureModule.h"

// The picture module's one object: the toolkit's SVG generator, printer and print dialog.
class TPictures final : public IPictureModule {
public:
    QByteArray SvgPicture(QSize size, const QString& title, const QString& description,
                          const TPaint& paint) override;
    TPrinted Print(const QString& docName, const QString& creator,
                   const std::function<bool(QPrinter&)>& choose, QSize size,
                   const QFont& headerFont, const QString& header, const TPaint& paint) override;
    bool PrintDialog(QPrinter& printer, QWidget* owner, std::string& lastPdfName) override;
};

extern "C" Q_DECL_EXPORT IPictureModule* VostrelPictureModule();
