// Test helper that owns the clipboard with several targets at once, as real
// applications do (xclip offers one target per call).
//
//   clip-offer [options] FORMAT=VALUE|FORMAT=@FILE ...
//     --ready FILE          create FILE once the clipboard is ours
//     --hang                own the clipboard, then never answer a request
//     --hang-on-request     answer the target list, but never a data request
//     --die-on-request      exit at the first data request, mid-transfer
//   clip-offer --write-image FILE WIDTHxHEIGHT   write a test image (PNG or
//                                                TIFF by the file's suffix)
//
// Without --hang the helper serves requests until another client takes the
// clipboard, then exits. Values are served byte for byte; "text/plain" is
// offered under every plain-text target (UTF8_STRING, STRING, ...).
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

enum class Misbehaviour { none, hang, hangOnRequest, dieOnRequest };

// Serves the bytes exactly as given: QMimeData itself would rewrite a
// text/uri-list through QUrl, repairing malformed entries.
class OfferedData : public QMimeData {
public:
    OfferedData(const QList<QPair<QString, QByteArray>>& formats, Misbehaviour misbehaviour)
        : m_formats(formats), m_misbehaviour(misbehaviour)
    {
    }

    QStringList formats() const override
    {
        QStringList names;
        for (const auto& format : m_formats)
            names.append(format.first);
        return names;
    }

    bool hasFormat(const QString& format) const override { return formats().contains(format); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (m_misbehaviour == Misbehaviour::dieOnRequest)
            _exit(0);
        if (m_misbehaviour == Misbehaviour::hangOnRequest)
            QThread::sleep(60);
        for (const auto& [name, bytes] : m_formats) {
            if (name == format)
                return bytes;
        }
        return {};
    }

private:
    QList<QPair<QString, QByteArray>> m_formats;
    Misbehaviour m_misbehaviour;
};

int fail(const char* message)
{
    std::fprintf(stderr, "clip-offer: %s\n", message);
    return 2;
}

int writeImage(const QString& path, const QString& size)
{
    const QStringList parts = size.split(QLatin1Char('x'));
    QImage image(parts.value(0).toInt(), parts.value(1).toInt(), QImage::Format_RGB32);
    if (image.isNull())
        return fail("bad image size");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 30 % 256, y * 40 % 256, 128));
    return image.save(path) ? 0 : fail("cannot write the image");
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--write-image"))
        return writeImage(args.value(1), args.value(2));

    Misbehaviour misbehaviour = Misbehaviour::none;
    QString readyFile;
    QList<QPair<QString, QByteArray>> formats;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--ready")) {
            readyFile = args.value(0);
            args.removeFirst();
        } else if (arg == QLatin1String("--hang")) {
            misbehaviour = Misbehaviour::hang;
        } else if (arg == QLatin1String("--hang-on-request")) {
            misbehaviour = Misbehaviour::hangOnRequest;
        } else if (arg == QLatin1String("--die-on-request")) {
            misbehaviour = Misbehaviour::dieOnRequest;
        } else {
            const qsizetype equals = arg.indexOf(QLatin1Char('='));
            if (equals <= 0)
                return fail("expected FORMAT=VALUE");
            const QString value = arg.mid(equals + 1);
            QByteArray bytes = value.toUtf8();
            if (value.startsWith(QLatin1Char('@'))) {
                QFile file(value.mid(1));
                if (!file.open(QIODevice::ReadOnly))
                    return fail("cannot read a value file");
                bytes = file.readAll();
            }
            formats.append({arg.left(equals), bytes});
        }
    }

    auto* data = new OfferedData(formats, misbehaviour);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    if (!clipboard->ownsClipboard())
        return fail("could not take the clipboard");
    QObject::connect(clipboard, &QClipboard::changed, &app, [clipboard] {
        if (!clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    if (!readyFile.isEmpty()) {
        QFile ready(readyFile);
        ready.open(QIODevice::WriteOnly);
    }
    if (misbehaviour == Misbehaviour::hang) {
        QThread::sleep(60);
        return 0;
    }
    return app.exec();
}
