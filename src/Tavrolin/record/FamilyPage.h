#pragma once

// Page 2 of the record ("Page &2"): sections 15 to 18, the spouse, the person to notify in an
// emergency, the mother and the father.

#include <QWidget>

namespace Tavrolin {

class ctlContact;

class FamilyPage : public QWidget {
    Q_OBJECT
public:
    struct Controls {
        ctlContact* ctlContactSpouse = nullptr;
        ctlContact* ctlContactContact = nullptr;
        ctlContact* ctlContactMother = nullptr;
        ctlContact* ctlContactFather = nullptr;
    };

    explicit FamilyPage(QWidget* parent = nullptr);

    const Controls& ui() const { return m_ui; }

    // Puts every block at its designed place in the size its settings give it, so that a
    // block never covers its neighbour with empty space.
    void placeBlocks();
    // The designed empty state of the four relatives' blocks.
    void clearRecord();

private:
    Controls m_ui;
};

} // namespace Tavrolin
