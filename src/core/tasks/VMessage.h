// A command that one host process posts to a task in another, and its answer.
#pragma once

#include "core/VObject.h"

class VMessage : public VObject {
public:
    VMessage(VObject* sender, int32_t command, intptr_t data, bool flag = false)
        : fSender(sender)
        , fCommand(command)
        , fData(data)
        , fFlag(flag)
    {
    }

    VObject* GetSender() const { return fSender; }
    int32_t GetCommand() const { return fCommand; }
    intptr_t GetData() const { return fData; }
    bool GetFlag() const { return fFlag; }

    void GetAll(VObject*& sender, int32_t& command, intptr_t& data) const
    {
        sender = fSender;
        command = fCommand;
        data = fData;
    }

    void AnswerIt(bool answer)
    {
        fAnswer = answer;
        fAnswered = true;
    }

    /// A sender that waits for the answer yields to the host until this is true.
    bool Answered() const { return fAnswered; }
    bool GetAnswer() const { return fAnswer; }

private:
    VObject* fSender;
    int32_t fCommand;
    intptr_t fData;
    bool fFlag;
    bool fAnswer = false;
    bool fAnswered = false;
};
