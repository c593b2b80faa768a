#pragma once

// Qt Designer's view of the eight controls: one entry per control (class name, include file,
// toolbox bitmap, tooltip, What's This) and the collection that Designer and QUiLoader load.

#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QObject>
#include <functional>

namespace Tavrolin::Designer {

struct ControlInfo {
    QString className;   // with the namespace, as uic writes it: "Tavrolin::ctlAddress"
    QString includeFile; // the installed header: "Tavrolin/entry/ctlAddress.h"
    int bitmapId;        // the toolbox bitmap's resource number
    QString toolTip;
    QString whatsThis;
    std::function<QWidget*(QWidget*)> create;
};

class ControlPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    ControlPlugin(ControlInfo info, QObject* parent);

    QString name() const override { return m_info.className; }
    QString group() const override;
    QString toolTip() const override { return m_info.toolTip; }
    QString whatsThis() const override { return m_info.whatsThis; }
    QString includeFile() const override { return m_info.includeFile; }
    QIcon icon() const override { return m_icon; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface*) override { m_initialized = true; }
    QString domXml() const override;

private:
    ControlInfo m_info;
    QIcon m_icon;
    bool m_initialized = false;
};

class ControlCollection : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit ControlCollection(QObject* parent = nullptr);
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return m_plugins; }

private:
    QList<QDesignerCustomWidgetInterface*> m_plugins;
};

} // namespace Tavrolin::Designer
