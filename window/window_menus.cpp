/*
 * Builds the menu bar from the WindowActions, giving each menu a fixed object name. It also keeps
 * list boxes and check boxes elsewhere in the window in step with their checkable menu items.
 * FillMenuBar needs the actions already created. The Mirror functions connect in both directions,
 * so a change on either side reaches the other.
 */
#include "window/window_menus.h"

#include "window/window_actions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

namespace quorvel {

namespace {

QMenu* menu(QWidget* parent, const char* name, const QString& title)
{
    // The submenu is parented to its menu, which deletes it.
    auto* menu = new QMenu(title, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QMenu* fileMenu(QMenuBar& bar, const WindowActions& actions, QMenu* recentFiles)
{
    // The bar creates and owns the menu, and the object name is set afterwards.
    QMenu* file = bar.addMenu(QObject::tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    file->addAction(actions.open);
    // The recent-files submenu is made elsewhere and sits between Open and the first separator.
    file->addMenu(recentFiles);
    file->addSeparator();
    file->addActions({actions.save, actions.saveAs});
    file->addSeparator();
    file->addAction(actions.print);
    file->addSeparator();
    file->addAction(actions.quit);
    return file;
}

QMenu* editMenu(QMenuBar& bar, const WindowActions& actions)
{
    QMenu* edit = bar.addMenu(QObject::tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    edit->addAction(actions.copy);
    edit->addSeparator();
    edit->addActions({actions.find, actions.selectAll});
    return edit;
}

QMenu* viewMenu(QMenuBar& bar, const WindowActions& actions)
{
    QMenu* view = bar.addMenu(QObject::tr("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    view->addActions({actions.growth, actions.statistics});
    view->addSeparator();
    QMenu* scales = menu(view, "colourScaleMenu", QObject::tr("Colour &Scale"));
    scales->addActions(actions.colourScales);
    view->addMenu(scales);
    QMenu* directions = menu(view, "directionMenu", QObject::tr("&Direction"));
    directions->addActions({actions.forwards, actions.backwards});
    view->addMenu(directions);
    return view;
}

QMenu* analysisMenu(QMenuBar& bar, const WindowActions& actions)
{
    QMenu* analysis = bar.addMenu(QObject::tr("&Analysis"));
    analysis->setObjectName(QStringLiteral("analysisMenu"));
    analysis->addActions({actions.process, actions.colourAll});
    analysis->addSeparator();
    QMenu* formats = menu(analysis, "formatMenu", QObject::tr("Input &Format"));
    formats->addActions(actions.formats);
    analysis->addMenu(formats);
    analysis->addAction(actions.lagSize);
    return analysis;
}

QMenu* helpMenu(QMenuBar& bar, const WindowActions& actions)
{
    QMenu* help = bar.addMenu(QObject::tr("&Help"));
    help->setObjectName(QStringLiteral("helpMenu"));
    help->addAction(actions.info);
    return help;
}

} // namespace

void FillMenuBar(QMenuBar& bar, const WindowActions& actions, QMenu* recentFiles)
{
    // The order of these calls is the order of the menus on the bar.
    fileMenu(bar, actions, recentFiles);
    editMenu(bar, actions);
    viewMenu(bar, actions);
    analysisMenu(bar, actions);
    helpMenu(bar, actions);
}

void MirrorList(QComboBox* list, const QList<QAction*>& items)
{
    // The entry shown when the item is checked, not the one the signal named:
    // a list put back while its change is handled signals twice.
    const auto follow = [list, items] {
        // Reads the index at call time instead of the signal's argument.
        const int index = list->currentIndex();
        // An index of -1 (no entry) or one past the items is ignored.
        if (index >= 0 && index < items.size())
            items[index]->setChecked(true);
    };
    // The list is the connection's context, so the connection ends when the list is destroyed.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, follow);
    // Syncs once now, so the item of the list's current entry starts checked instead of the
    // group's first.
    follow();
    // Choosing item i sets entry i; the list then signals and follow checks that item.
    for (qsizetype i = 0; i < items.size(); ++i)
        QObject::connect(items[i], &QAction::triggered, list,
                         [list, i] { list->setCurrentIndex(static_cast<int>(i)); });
}

void MirrorCheckBox(QCheckBox* box, QAction* item)
{
    // Each toggle of the box, by user or code, sets the item's check.
    QObject::connect(box, &QCheckBox::toggled, item, &QAction::setChecked);
    // Syncs once, so the item starts as the box is.
    item->setChecked(box->isChecked());
    // The item has toggled itself already; the click puts the box, and so
    // the item, where the user asked.
    QObject::connect(item, &QAction::triggered, box, [box] { box->click(); });
}

} // namespace quorvel
