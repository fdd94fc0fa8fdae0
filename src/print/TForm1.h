#pragma once
#include "platform/widgets/FramelessWindow.h"
#include "print/AyaReport.h"

#include <QPointer>
#include <QStringList>

class DataSource;
class QAbstractButton;
class QAction;
class QMenu;
class ReportPreview;
class Table;

// The aya report window. It is never shown itself: it holds the report and its cursors, the
// print menu that the browser's print button drops, and the preview in which the reader
// pages through the report, prints it or saves it as PDF.
//
// The menu offers nine kinds of material (exactly one ticked) and three scopes. Choosing a
// kind ticks it and drops the menu again so that the reader goes on to a scope; choosing a
// scope builds the report and shows the preview.
class TForm1 : public FramelessWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    AyaReport* QuickRep1;
    Table* DBISAMTable1;
    Table* DBISAMTable2;
    DataSource* DataSource1;
    DataSource* DataSource2;

    // The print menu and its items; the kinds are checkable, one at a time.
    QMenu* PopupMenu1;
    QAction* N37; // القراءات والمعاني
    QAction* N10; // تفصيل القراءات
    QAction* N38; // الأحاديث ذات الصلة
    QAction* N25; // الأحكام
    QAction* N39; // الناسخ والمنسوخ
    QAction* N40; // أسباب النزول
    QAction* N41; // الإعراب
    QAction* N42; // الإعجاز العلمي
    QAction* N43; // فوائد
    QAction* N36; // separator
    QAction* N1; // الآية الحالية
    QAction* N2; // السورة الحالية
    QAction* N3; // جميع السور

    // Fills the given menu (the browser's) with the print items and drops it again at the
    // button after a kind is chosen. The ticked kind carries over.
    void attachPrintMenu(QMenu* menu, QAbstractButton* button);

    // The preview window, created with the first report; nullptr before.
    ReportPreview* preview() const { return m_preview; }
    // The menu item of the kind that prints ("N37" when, against the rule, none is ticked).
    QString chosenContent() const;

public slots:
    void N37Click();
    void N10Click();
    void N38Click();
    void N25Click();
    void N39Click();
    void N40Click();
    void N41Click();
    void N42Click();
    void N43Click();
    void N1Click();
    void N2Click();
    void N3Click();
    void CloseButtonClick();
    void MinimizeButtonClick();

private:
    void fillMenu(QMenu* menu);
    QList<QAction*> contentItems() const;
    void chooseContent(QAction* item);
    void printScope(AyaReport::Scope scope);
    void withdrawAyaHint();

    QPointer<QAbstractButton> m_printButton;
    ReportPreview* m_preview = nullptr;
};

extern TForm1* Form1;
