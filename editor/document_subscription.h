#pragma once

class DocumentListener;
class ImageEditor;

// A listener's place among a document's, for as long as the subscription
// lives: a view holds one from its constructor on, so that once it goes it is
// never called again. A document that goes first leaves it empty. Listening
// changes nothing the document holds, so a const one takes listeners too.
class DocumentSubscription {
public:
    DocumentSubscription(const ImageEditor& document, DocumentListener& listener);
    ~DocumentSubscription();
    DocumentSubscription(const DocumentSubscription&) = delete;
    DocumentSubscription& operator=(const DocumentSubscription&) = delete;

private:
    friend class ImageEditor;

    const ImageEditor* document_;
    DocumentListener& listener_;
};
