// The additional-information window ("Zusatzinformationen") beside the element browser: the
// current element's comment in an editable memo, or a building's descriptive data in
// read-only edits, or nothing, as the browser page decides. Not modal; created hidden.
#pragma once

#include <QWidget>

#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TFormMoreInfo : public QWidget {
public:
    explicit TFormMoreInfo(QWidget* parent = nullptr);

    // The frame's left and top edge and its width (the client area keeps its height).
    void SetFormPosition(int left, int top, int width);
    // LabelBuilding and Edit1..Edit6 emptied / the memo emptied / both.
    void ClearEditFields();
    void ClearCommentField();
    void ClearAllFields();
    void HideAllFields();
    void ShowAllFields();
    // The building's data visible, the comment hidden; and the other way round.
    void ShowEditFields();
    void ShowCommentField();
    // The memo's lines joined by "\n" (backslash, n); the memo split at each "\n" (the line
    // form of CommentLines). A memo that still holds what SetComment put there gives that
    // comment back as it was given: the user did not edit it.
    void GetComment(std::string& text) const;
    void SetComment(const std::string& text);
    // The user closed the window: the browser does not show it again by itself.
    void FormClose();

    // True while the user wants the window (set by the main window's command).
    bool mShownOnDemand = false;

    QLabel* LabelComment;
    QPlainTextEdit* MemoComment;
    QLabel* Label0;
    QLabel* LabelBuilding;
    // Gemeinde, ES, Adresse, Plz, Ort, Nutzung.
    QLabel* Labels[6];
    QLineEdit* Edits[6];

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetBuildingVisible(bool visible);

    // The comment SetComment showed last and the memo's text it made.
    std::string mShownComment;
    QString mShownMemo;
};

// Created with the application, shown by the main window's command.
extern TFormMoreInfo* FormMoreInfo;
