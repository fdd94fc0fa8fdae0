#pragma once

#include "downloads/DownloadCatalogue.h"
#include "platform/widgets/FramelessWindow.h"

#include <QElapsedTimer>
#include <memory>

class DownloadJob;
class GlassButton;
class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The download window: every source of the catalogue with its state, and one download at a
// time with its progress. It never blocks: the transfers run on the event loop while the
// reader goes on reading and listening.
class TFrmDownloads : public FramelessWindow {
    Q_OBJECT
public:
    // `root` is the data root, `into` the reader's content folder.
    TFrmDownloads(QString root, QString into, QWidget* parent = nullptr);
    ~TFrmDownloads() override;

    QTreeWidget* downloadList;
    QComboBox* downloadScope; // all ayas / a sura range / one juz
    QSpinBox* downloadFromSura;
    QSpinBox* downloadToSura;
    QSpinBox* downloadJuz;
    GlassButton* downloadStart;
    GlassButton* downloadPause; // pause and resume
    GlassButton* downloadCancel;
    GlassButton* downloadRemove;
    QProgressBar* downloadProgress; // the total of the download under way
    QLabel* downloadTotal; // files, MB, MB/s, time left
    QLabel* downloadStatus; // what went wrong, or what is happening

    void reload(); // reads the catalogue and the states again
    bool isDownloading() const { return m_job != nullptr; }
    // The columns of downloadList.
    enum Column { NameColumn, KindColumn, StateColumn, ProgressColumn };
    // The progress bar of an entry's row.
    QProgressBar* rowProgress(const QString& sourceId) const;
    QTreeWidgetItem* row(const QString& sourceId) const;

    // Opens the window (creating it on first use) on the given data root.
    static TFrmDownloads* open(const QString& root, QWidget* parent = nullptr);

signals:
    void installed(const QString& sourceId); // a download ended with files in place
    void changed(); // something was installed or removed

private:
    void startClick();
    void pauseClick();
    void cancelClick();
    void removeClick();
    void updateButtons();
    void onProgress(int done, int total, qint64 bytes);
    void onFinished(bool ok, const QStringList& failures);
    QString stateText(const QString& id, bool recitation) const;
    QString folderOf(const QString& id) const;

    QString m_root;
    QString m_into;
    DownloadCatalogue m_catalogue;
    DownloadJob* m_job = nullptr;
    QString m_activeId;
};

extern TFrmDownloads* FrmDownloads;
