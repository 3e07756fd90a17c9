#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quorvel::window {

// A scratch folder that an environment variable (XDG_STATE_HOME, XDG_CONFIG_HOME) names while
// it lives, for the windows made meanwhile; removed with it. Quorvel's files are in quorvel/.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* variable)
        : variable_(variable), previous_(qgetenv(variable)) {
        qputenv(variable_, folder_.path().toLocal8Bit());
    }
    ~ScratchFolder() { qputenv(variable_, previous_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsValid() const { return folder_.isValid(); }
    QString File(const QString& name) const {
        return folder_.path() + QStringLiteral("/quorvel/") + name;
    }
    // The file's text; "none" when there is no file.
    QByteArray Text(const QString& name) const {
        QFile file(File(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("none");
    }
    // As another program writes it.
    void Write(const QString& name, const QByteArray& text) const {
        QDir().mkpath(folder_.path() + QStringLiteral("/quorvel"));
        QFile file(File(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(text);
        }
    }

private:
    const char* variable_;
    QTemporaryDir folder_;
    QByteArray previous_;
};

}  // namespace quorvel::window
