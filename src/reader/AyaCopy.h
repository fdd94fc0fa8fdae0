#pragma once

#include <QObject>

class Dataset;
class QAction;
class QMenu;
class TFrmBrowser;

// The aya view's copy menu, opened by a right press on the aya: the aya with its reference as
// ﴿text﴾ [البقرة: ٢٥٥], with its diacritics or without them.
class AyaCopy : public QObject {
    Q_OBJECT
public:
    AyaCopy(TFrmBrowser* browser, Dataset* ayas);

    QMenu* ayaCopyMenu;
    QAction* copyWithReference;
    QAction* copyWithReferencePlain;

    // The current aya as copied: "﴿text﴾ [sura: aya]"; empty when there is no aya.
    QString ayaWithReference(bool withDiacritics) const;
    // The eight vowel marks and the other Quranic marks removed.
    static QString withoutDiacritics(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmBrowser* m_browser;
    Dataset* m_ayas;
};
