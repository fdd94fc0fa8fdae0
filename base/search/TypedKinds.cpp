/*
 * Describes the kinds of content as one constant table, each row tying one or two check boxes to a
 * table file, a table in it and its captions. The lookup by check box, the list of box names and
 * the list of files are all derived from that table by walking it in order. The panel order is a
 * separate list written by hand.
 */
#include "search/TypedKinds.h"

using namespace Qt::Literals::StringLiterals;

// Built on the first call and shared by reference afterwards, so a kind's index stays the same for
// the whole run. Rows are filled by position, and inserting one shifts the indexes of those after
// it.
const QList<TypedKind>& TypedKinds::all()
{
    // Where the item name is a caption it is the caption as shown, down to its tatweels and the
    // trailing blank some captions carry: the grid sorts and groups the rows by it.
    static const QList<TypedKind> kinds {
        { { { u"PCheck1"_s, u"تفصيل القـــــــراءات"_s } }, u"Quraat.DAT"_s, u"Quraat"_s, u"تفصيل القراءات"_s,
            u"Id"_s },
        { { { u"PCheck10"_s, u"القــــــــــــــــــــراءات"_s },
              { u"PCheck11"_s, u"المعانـــــــــــــــــــــي"_s } },
            u"Links.DAT"_s, u"Explains"_s, u"القراءات والمعاني"_s, u"id"_s },
        { { { u"PCheck14"_s, u"معلومات حول السورة"_s } }, u"SourInfo.DAT"_s, u"Information"_s,
            u"معلومات السورة"_s, u"SouraNum"_s },
        { { { u"PCheck13"_s, u"أغراض الســـــــــــورة"_s } }, u"SourInfo.DAT"_s, u"Soura_aims"_s,
            u"أغراض السورة"_s, u"SouraNum"_s },
        { { { u"PCheck2"_s, u"الأحاديث ذات الصـــلة"_s } }, u"InfoLink.DAT"_s, u"Had"_s,
            u"الأحاديث ذات الصـــلة"_s, u"id"_s },
        { { { u"PCheck3"_s, u"الأحكـــام ذات الصـلة"_s } }, u"InfoLink.DAT"_s, u"Ahkam"_s,
            u"الأحكـــام ذات الصـلة"_s, u"id"_s },
        { { { u"PCheck4"_s, u"من الإعجــاز العلمــــي "_s } }, u"InfoLink.DAT"_s, u"Sientific"_s,
            u"من الإعجــاز العلمــــي "_s, u"id"_s },
        { { { u"PCheck5"_s, u"النـاسـخ والمنســـوخ "_s } }, u"InfoLink.DAT"_s, u"Nasekh"_s,
            u"النـاسـخ والمنســـوخ "_s, u"id"_s },
        { { { u"PCheck6"_s, u"فوائـــــــــــــــــــــــــد "_s } }, u"InfoLink.DAT"_s, u"Fawaed"_s,
            u"فوائـــــــــــــــــــــــــد "_s, u"id"_s },
        { { { u"PCheck12"_s, u"الإعــــــــــــــــــــــراب"_s } }, u"InfoLink.DAT"_s, u"Erab"_s,
            u"الإعــــــــــــــــــــــراب"_s, u"id"_s },
        { { { u"PCheck8"_s, u"أسباب النـــــــــــزول"_s } }, u"InfoLink.DAT"_s, u"Causes"_s,
            u"أسباب النـــــــــــزول"_s, u"id"_s },
        { { { u"PCheck9"_s, u"القراءات الشـــــــاذة"_s } }, u"InfoLink.DAT"_s, u"Shaz"_s,
            u"القراءات الشـــــــاذة"_s, u"id"_s },
        { { { u"PCheck17"_s, u"الشاطبيــــــــــــــــــة"_s } }, u"InfoLink.DAT"_s, u"Shatbia"_s,
            u"الشاطبيــــــــــــــــــة"_s, u"id"_s },
        { { { u"PCheck18"_s, u"الطيبـــــــــــــــــــــــة"_s } }, u"InfoLink.DAT"_s, u"Tayppa"_s,
            u"الطيبـــــــــــــــــــــــة"_s, u"id"_s },
        { { { u"PCheck19"_s, u"الــــــــــــــــــــــــــدرة"_s } }, u"InfoLink.DAT"_s, u"Dorra"_s,
            u"الــــــــــــــــــــــــــدرة"_s, u"id"_s },
    };
    return kinds;
}

// Both boxes of a two-box kind give the same index: PCheck10 and PCheck11 give 1, PCheck14 gives
// 2. An unknown name gives -1, so test the result before indexing with it.
int TypedKinds::indexOfCheckBox(const QString& checkBox)
{
    const QList<TypedKind>& kinds = all();
    for (int i = 0; i < kinds.size(); ++i) {
        for (const TypedKindBox& box : kinds[i].boxes) {
            if (box.checkBox == checkBox)
                return i;
        }
    }
    return -1;
}

// Names come in table order, two for a two-box kind, so a position here is not a kind index:
// PCheck14 stands at 3 but belongs to kind 2.
QStringList TypedKinds::checkBoxes()
{
    QStringList names;
    for (const TypedKind& kind : all()) {
        for (const TypedKindBox& box : kind.boxes)
            names << box.checkBox;
    }
    return names;
}

// Holds the same sixteen names as the table in another order; a box added there must be added here
// too.
QStringList TypedKinds::panelOrder()
{
    return { u"PCheck10"_s, u"PCheck1"_s, u"PCheck9"_s, u"PCheck11"_s, u"PCheck2"_s, u"PCheck3"_s,
        u"PCheck4"_s, u"PCheck5"_s, u"PCheck6"_s, u"PCheck8"_s, u"PCheck12"_s, u"PCheck13"_s, u"PCheck14"_s,
        u"PCheck17"_s, u"PCheck18"_s, u"PCheck19"_s };
}

QStringList TypedKinds::tableFiles()
{
    QStringList files;
    for (const TypedKind& kind : all()) {
        // Many kinds share a file, so each is listed once, where it first appears: fifteen kinds
        // give four files.
        if (!files.contains(kind.tableFile))
            files << kind.tableFile;
    }
    return files;
}
